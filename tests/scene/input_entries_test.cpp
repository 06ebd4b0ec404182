// Input, cursor, camera and time entries. Input and cursor entries forward to
// the raylib-compatible layer, which keeps its state without a window.
#include <typeinfo>

#include "bridge_fixture.h"

namespace {

using InputEntries = BridgeTest;

// GameCamera is a global that these tests write to, so the set-up puts it back before each one and
// the expected values can count on it.
class CameraEntries : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        GameCamera = Camera3D{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 70.0f, 0};  // the start-up camera
    }
    // Turns a vector into the bridge's own float list, which can be compared as a whole.
    static Floats V(Vector3 v) { return {v.x, v.y, v.z}; }
};

TEST_F(CameraEntries, PositionKeepsTheTargetAndLookDirectionIsRelativeToThePosition) {
    Func("SetCameraPosition", {Floats{1, 2, 3}});
    EXPECT_EQ(V(GameCamera.position), (Floats{1, 2, 3}));
    // The target stays where the set-up put it, so moving the camera alone also changes the
    // direction it looks in.
    EXPECT_EQ(V(GameCamera.target), (Floats{0, 0, 1}));
    Func("SetCameraLookDirection", {Floats{0, 0, 2}});
    // Position plus direction: (1, 2, 3) + (0, 0, 2) = (1, 2, 5). The direction is not brought to
    // length one, which would give a z of 4.
    EXPECT_EQ(V(GameCamera.target), (Floats{1, 2, 5}));
    EXPECT_EQ(V(GameCamera.position), (Floats{1, 2, 3}));

    // A zero direction is accepted and puts the target on the position itself.
    Func("SetCameraLookDirection", {Floats{0, 0, 0}});
    EXPECT_EQ(V(GameCamera.target), V(GameCamera.position));
}

TEST_F(CameraEntries, UpAndFieldOfViewAreStoredUnchanged) {
    // The fourth float is ignored, and the length of 2 is kept as given.
    Func("SetCameraUpDirection", {Floats{0, 2, 0, 7}});
    EXPECT_EQ(V(GameCamera.up), (Floats{0, 2, 0}));
    Func("SetCameraFOV", {170.5f});
    EXPECT_EQ(GameCamera.fovy, 170.5f);
    EXPECT_EQ(GameCamera.projection, 0);
}

TEST_F(CameraEntries, WrongKindsChangeNothing) {
    Camera3D before = GameCamera;
    // std::any_cast wants the exact type and converts nothing, so neither a double nor an int will
    // do for a float.
    EXPECT_THROW(Func("SetCameraFOV", {90.0}), std::bad_any_cast);
    EXPECT_THROW(Func("SetCameraFOV", {90}), std::bad_any_cast);
    EXPECT_THROW(Func("SetCameraPosition", {std::vector<double>{1, 2, 3}}), std::bad_any_cast);
    EXPECT_EQ(GameCamera.fovy, before.fovy);
    EXPECT_EQ(V(GameCamera.position), V(before.position));
}

TEST_F(InputEntries, MouseSettersTruncateTowardZero) {
    // The offset is state of the layer and would shift the readings below, so it is zeroed first
    // and again at the end for later tests.
    Func("SetMouseOffset", {Floats{0, 0}});
    // Dropping the fraction gives 10 and -3, where rounding would give 11 and -4. The third float
    // is not used.
    Func("SetMousePosition", {Floats{10.9f, -3.7f, 99}});
    EXPECT_EQ(OpAs<int>("GetMouseX", {}), 10);
    EXPECT_EQ(OpAs<int>("GetMouseY", {}), -3);
    EXPECT_EQ(OpAs<Floats>("GetMousePosition", {}), (Floats{10, -3}));

    Func("SetMouseOffset", {Floats{2.9f, -1.5f}});
    // The offset is cut to 2 and -1 and added when the position is read: 10 + 2 = 12 and -3 - 1 =
    // -4. Rounding it would give 13 and -5.
    EXPECT_EQ(OpAs<Floats>("GetMousePosition", {}), (Floats{12, -4}));
    Func("SetMouseOffset", {Floats{0, 0}});
}

TEST_F(InputEntries, TwoDimensionalReadingsHaveTwoElements) {
    EXPECT_EQ(OpAs<Floats>("GetMouseWheel", {}).size(), 2u);
    EXPECT_EQ(OpAs<Floats>("GetMouseDelta", {}).size(), 2u);
}

// Key codes cross as int: the layer's enumerators must be converted first.
constexpr int KeyW = KEY_W;

// With no input at all, the "up" queries are the ones that answer true, which tells them apart
// from the rest.
TEST_F(InputEntries, QueriesForwardWithTheirKinds) {
    EXPECT_EQ(OpAs<int>("GetKeyPressed", {}), 0) << "no key queued";
    EXPECT_EQ(OpAs<int>("GetCharPressed", {}), 0);
    EXPECT_FALSE(OpAs<bool>("IsKeyDown", {KeyW}));
    EXPECT_TRUE(OpAs<bool>("IsKeyUp", {KeyW}));
    EXPECT_FALSE(OpAs<bool>("IsKeyPressed", {KeyW}));
    EXPECT_FALSE(OpAs<bool>("IsKeyPressedRepeat", {KeyW}));
    EXPECT_FALSE(OpAs<bool>("IsKeyReleased", {KeyW}));
    EXPECT_FALSE(OpAs<bool>("IsMouseButtonDown", {0}));
    EXPECT_TRUE(OpAs<bool>("IsMouseButtonUp", {0}));
    EXPECT_FALSE(OpAs<bool>("IsMouseButtonPressed", {0}));
    EXPECT_FALSE(OpAs<bool>("IsMouseButtonReleased", {0}));
    EXPECT_FALSE(OpAs<bool>("IsCursorOnScreen", {})) << "no window";
    // Only the type is checked, since the test does not control how long a frame takes.
    EXPECT_EQ(Op("DeltaTime", {}).type(), typeid(float));
}

TEST_F(InputEntries, CursorVisibilityForwards) {
    // Hiding comes first so that both changes are seen, and the test ends with the cursor visible
    // again.
    Func("HideCursor", {});
    EXPECT_TRUE(OpAs<bool>("IsCursorHidden", {}));
    Func("ShowCursor", {});
    EXPECT_FALSE(OpAs<bool>("IsCursorHidden", {}));
}

TEST_F(InputEntries, KeyOfAnotherKindThrows) {
    EXPECT_THROW(Op("IsKeyDown", {KEY_W}), std::bad_any_cast) << "an enumerator is no int";
    EXPECT_THROW(Op("IsKeyDown", {87.0f}), std::bad_any_cast);
    // A bool is refused too, although it would convert to int in an ordinary call.
    EXPECT_THROW(Op("IsMouseButtonDown", {true}), std::bad_any_cast);
    EXPECT_THROW(Func("SetMousePosition", {std::vector<int>{1, 2}}), std::bad_any_cast);
}

}  // namespace
