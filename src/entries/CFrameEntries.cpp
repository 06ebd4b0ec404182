// Reading and moving coordinate frames through variable handles. The frame is
// worked on in place: a Model's buffer slot points into it.
#include "CFrame.h"
#include "Entries.h"
#include "Params.h"
#include "SceneCollisions.h"

namespace World::Entries {

namespace {

// The CFrame inside the handle's variable. An empty variable or one holding
// another kind (a Model's "Color") throws std::bad_any_cast naming the
// instance and the variable.
CFrame& FrameOf(std::any* handle) {
    auto* frame = std::any_cast<CFrame>(handle);
    if (frame == nullptr) ThrowHandleKind(0, handle, "a CFrame");
    return *frame;
}

CFrame& FrameAt(const Params& params) { return FrameOf(Arg<std::any*>(params, 0)); }

// Movers: the handle, then the vector, both unboxed before the frame is
// touched; a vector of fewer than three elements throws before any change.
template <void (CFrame::*Move)(Vector3)>
void MoveFrame(const Params& params) {
    std::any* handle = Arg<std::any*>(params, 0);
    Vector3 values = Vector3Arg(params, 1);
    CFrame& frame = FrameOf(handle);
    if (!SceneCollisions::Active()) {
        (frame.*Move)(values);
        return;
    }
    // A Model in the collision world: a frame that would not be finite is
    // refused before it is written.
    CFrame next = frame;
    (next.*Move)(values);
    SceneCollisions::ChangeFrame(handle, frame, next);
}

}  // namespace

std::any CFrameRightVector(Params params) { return FromVector3(FrameAt(params).RightVector()); }

std::any CFrameUpVector(Params params) { return FromVector3(FrameAt(params).UpVector()); }

std::any CFrameLookVector(Params params) { return FromVector3(FrameAt(params).LookVector()); }

std::any CFrameOrientation(Params params) { return FromVector3(FrameAt(params).Orientation()); }

std::any CFramePosition(Params params) { return FromVector3(FrameAt(params).Position); }

// Sixteen floats m0 .. m15, column after column.
std::any CFrameTransform(Params params) {
    Matrix m = FrameAt(params).Transform();
    return std::vector<float>{m.m0, m.m1, m.m2,  m.m3,  m.m4,  m.m5,  m.m6,  m.m7,
                              m.m8, m.m9, m.m10, m.m11, m.m12, m.m13, m.m14, m.m15};
}

void CFrameRotateBy(Params params) { MoveFrame<&CFrame::RotateBy>(params); }

void CFrameRotateTo(Params params) { MoveFrame<&CFrame::RotateTo>(params); }

void CFrameMoveBy(Params params) { MoveFrame<&CFrame::MoveBy>(params); }

void CFrameMoveTo(Params params) { MoveFrame<&CFrame::MoveTo>(params); }

}  // namespace World::Entries
