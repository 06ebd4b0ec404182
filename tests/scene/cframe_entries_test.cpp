// The CFrame.* entries on variable handles: a CFrame's "Value" or a Model's
// "CFrame".
#include <typeinfo>

#include "bridge_fixture.h"

namespace {

using namespace std::string_literals;
using CFrameEntries = BridgeTest;

// The size check returns from this helper before any element is read out of range, but the calling
// test carries on. The tolerance is absolute and applies per element.
void ExpectNear(const Floats& got, const Floats& want, float eps = 1e-5f) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], eps) << "element " << i;
}

TEST_F(CFrameEntries, FreshFrameReadsAsIdentityAtTheOrigin) {
    std::any* frame = Handle(New("CFrame"), "Value");
    EXPECT_EQ(OpAs<Floats>("CFrame.Position", {frame}), (Floats{0, 0, 0}));
    EXPECT_EQ(OpAs<Floats>("CFrame.RightVector", {frame}), (Floats{1, 0, 0}));
    EXPECT_EQ(OpAs<Floats>("CFrame.UpVector", {frame}), (Floats{0, 1, 0}));
    EXPECT_EQ(OpAs<Floats>("CFrame.LookVector", {frame}), (Floats{0, 0, 1}));
    EXPECT_EQ(OpAs<Floats>("CFrame.Orientation", {frame}), (Floats{0, 0, 0}));
    EXPECT_EQ(OpAs<Floats>("CFrame.Transform", {frame}),
              (Floats{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

TEST_F(CFrameEntries, MoveToUsesTheFirstThreeElementsAndShowsInTheTransform) {
    std::any* frame = Handle(New("CFrame"), "Value");
    // The fourth element, 4, must be ignored: the position reads back as 1, 2, 3.
    Func("CFrame.MoveTo", {frame, Floats{1, 2, 3, 4}});
    EXPECT_EQ(OpAs<Floats>("CFrame.Position", {frame}), (Floats{1, 2, 3}));
    Floats m = OpAs<Floats>("CFrame.Transform", {frame});
    ASSERT_EQ(m.size(), 16u);
    // The translation sits in elements 12 to 14 of the sixteen, after the three rotated axes.
    EXPECT_EQ((Floats{m[12], m[13], m[14]}), (Floats{1, 2, 3}));
}

TEST_F(CFrameEntries, RotationsInRadiansReadBackInDegreesAndMoveByStaysInWorldAxes) {
    std::any* frame = Handle(New("CFrame"), "Value");
    Func("CFrame.RotateTo", {frame, Floats{0, 1.5707964f, 0}});
    // Near a quarter turn asin magnifies float rounding to ~0.02 degrees.
    ExpectNear(OpAs<Floats>("CFrame.Orientation", {frame}), {0, 90, 0}, 0.05f);
    ExpectNear(OpAs<Floats>("CFrame.LookVector", {frame}), {1, 0, 0});
    ExpectNear(OpAs<Floats>("CFrame.RightVector", {frame}), {0, 0, -1});
    // The frame now looks along world +X, so a move along its own axes would end at 1, 0, 0.
    // Ending at 0, 0, 1 shows that the offset is taken in world axes.
    Func("CFrame.MoveBy", {frame, Floats{0, 0, 1}});
    EXPECT_EQ(OpAs<Floats>("CFrame.Position", {frame}), (Floats{0, 0, 1}));

    // RotateBy adds to the present rotation: a quarter turn followed by its opposite brings the
    // look vector back to +Z. If it replaced the rotation, the frame would look along -X.
    Func("CFrame.RotateBy", {frame, Floats{0, -1.5707964f, 0}});
    ExpectNear(OpAs<Floats>("CFrame.LookVector", {frame}), {0, 0, 1});
}

// No buffer call stands between the edits and Draw, so the new values must reach the renderer
// through the pointers the model's slot already holds.
TEST_F(CFrameEntries, MovingAModelsFrameMovesTheDrawnModel) {
    LoadModel("base");
    int model = New("Model", "base");
    std::any* frame = Handle(model, "CFrame");
    Func("CFrame.MoveTo", {frame, Floats{4, 5, 6}});
    Func("CFrame.RotateTo", {frame, Floats{0, 1.5707964f, 0}});
    World::Buffers::Draw();
    const auto& draw = R3DRecorder::Draws().at(0);
    ASSERT_EQ(draw.count, 1);
    EXPECT_EQ(draw.positions[0].x, 4.0f);
    EXPECT_EQ(draw.positions[0].z, 6.0f);
    // A yaw of 90 degrees gives a quaternion y of sin(45 degrees), about 0.7071.
    EXPECT_NEAR(draw.rotations[0].y, 0.70710677f, 1e-6f);
}

// Each CFrame entry with a valid second argument where it reads one.
const std::vector<std::pair<const char*, bool>> AllEntries = {
    {"CFrame.RightVector", true}, {"CFrame.UpVector", true},  {"CFrame.LookVector", true},
    {"CFrame.Orientation", true}, {"CFrame.Position", true},  {"CFrame.Transform", true},
    {"CFrame.RotateBy", false},   {"CFrame.RotateTo", false}, {"CFrame.MoveBy", false},
    {"CFrame.MoveTo", false},
};

// Readers and movers live in separate tables, so the flag picks the lookup; a wrong flag would
// fail as an unknown name.
void Call(const std::string& name, bool op, Args params) {
    if (op)
        BridgeTest::OpAs<Floats>(name, std::move(params));
    else
        BridgeTest::Func(name, std::move(params));
}

// Three bad handles are tried on each entry: a variable of another type, an empty variable and a
// null pointer. The second argument is valid for the movers, so the handle alone must cause the
// error.
TEST_F(CFrameEntries, AHandleToSomethingElseThanAFrameThrowsAndChangesNothing) {
    LoadModel("base");
    int model = New("Model", "base");
    int frame = New("CFrame");
    std::any* color = Handle(model, "Color");
    // Asking for a variable that was never set still gives a usable handle, to an empty value. The
    // check after the loop makes sure no entry filled it with a frame.
    std::any* empty = Handle(frame, "Nothing");
    std::any* null = nullptr;
    for (auto [name, op] : AllEntries) {
        for (std::any* handle : {color, empty, null}) {
            EXPECT_THROW(Call(name, op, {handle, Floats{1, 2, 3}}), std::bad_any_cast) << name;
        }
        // An id where the handle belongs.
        EXPECT_THROW(Call(name, op, {model, Floats{1, 2, 3}}), std::bad_any_cast) << name;
    }
    EXPECT_EQ(ColorToInt(std::any_cast<Color>(*color)), 0);
    EXPECT_FALSE(empty->has_value());
    // The frame beside the bad handles must keep its defaults. Had a mover reached it with 1, 2,
    // 3, the position sum would be 6 instead of 0.
    CFrame& untouched = *std::any_cast<CFrame>(&Instances[frame].Variables["Value"]);
    EXPECT_EQ(untouched.Position.x + untouched.Position.y + untouched.Position.z, 0.0f);
    EXPECT_EQ(untouched.Rotation.w, 1.0f);
}

// The handle is valid here, so the error comes from the second argument. any_cast does not
// convert, so a vector of double is refused although its numbers would fit, and the frame must
// still read as the identity afterwards.
TEST_F(CFrameEntries, MoverWithAnotherKindOfVectorThrowsAndChangesNothing) {
    std::any* frame = Handle(New("CFrame"), "Value");
    EXPECT_THROW(Func("CFrame.MoveTo", {frame, std::vector<double>{1, 2, 3}}), std::bad_any_cast);
    EXPECT_THROW(Func("CFrame.RotateTo", {frame, 1.0f}), std::bad_any_cast);
    EXPECT_EQ(OpAs<Floats>("CFrame.Position", {frame}), (Floats{0, 0, 0}));
    EXPECT_EQ(OpAs<Floats>("CFrame.LookVector", {frame}), (Floats{0, 0, 1}));
}

}  // namespace
