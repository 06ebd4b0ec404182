// A renderer that does no work, for timing the host's side of a frame: the
// renderer's own front end (its staging arrays, light table and draw list)
// under a back end that does nothing, so mapping hands out the staging
// arrays and a draw is one entry of the draw list. Keeping the back end this
// thin matters: one that copied or logged on every call would time itself
// instead of the host.
#include "r3d_null.h"

#include "r3d_backend.h"
#include "r3d_front.h"

namespace R3DNull {

int DrawnInstances() {
    int sum = 0;
    for (const r3d::DrawCommand& draw : r3d::Frame.draws) sum += draw.count;
    return sum;
}

int DrawCallCount() { return static_cast<int>(r3d::Frame.draws.size()); }

const Vector3* Positions(const R3D_InstanceBuffer& buffer) {
    return static_cast<const Vector3*>(r3d::MapInstances(buffer, R3D_INSTANCE_POSITION));
}

}  // namespace R3DNull

namespace r3d::backend {

bool Init() { return true; }
FrameReport RenderFrame() { return {}; }
bool LoadModel(unsigned int, const char*) { return true; }
void UnloadModel(unsigned int) {}
void CreateInstanceStorage(InstanceBufferData&) {}
void ReleaseInstanceStorage(InstanceBufferData&) {}
void ReleaseShadowMap(R3D_Light) {}

}  // namespace r3d::backend
