// The client API against the host's own entries: World::Initialize registers
// all 95 into the module's tables (the recording renderer stands in for the
// real one), and every wrapper is driven through a round trip the host must
// answer consistently. The host unboxes exactly the kinds it reads, so a
// wrapper that boxes a double or a character pointer throws here; a getter
// wired to the wrong entry reads back the wrong value.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "Game.h"
#include "Global.h"
#include "Instance.h"
#include "World.h"
#include "host_entries.h"
#include "r3d_recorder.h"
#include "scene_reset.h"

namespace {

using Floats = std::vector<float>;
using Children = std::unordered_map<std::string, int>;
// Half of pi, because RotateTo and RotateBy take radians. Orientation answers in degrees, so this
// same turn reads back as 90.
constexpr float QuarterTurn = std::numbers::pi_v<float> / 2;

// The size check is an ASSERT so that a short answer ends the helper before the loop indexes past
// its end. It returns from the helper only; the calling tour goes on.
void ExpectNear(const Floats& actual, const Floats& expected, float tolerance = 1e-4f) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// Each test gets a reset scene and freshly registered entries, since the scene and both tables are
// globals that outlive a single test.
class ClientOnHost : public testing::Test {
protected:
    void SetUp() override {
        ResetScene();
        RegisterHostEntries();
        // The camera starts at known values that differ from what InputTour sets (position z 0
        // against 3, fovy 70 against 90.5), so a setter that does nothing cannot pass.
        GameCamera = Camera3D{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 70.0f, 0};
    }
    // Besides giving the next test empty tables, this drops the wrappers CountCalls installs,
    // which hold a pointer to this fixture and must not outlive it.
    void TearDown() override {
        bridge_funcs.clear();
        bridge_ops.clear();
    }

    // Wraps every registered entry so that its calls are counted by name.
    void CountCalls() {
        // The init captures copy the name and the original callable before the entry is
        // overwritten. Only mapped values change, so the iteration stays valid.
        for (auto& [name, entry] : bridge_ops)
            entry = [this, name = name, inner = entry](std::vector<std::any> params) {
                // Counted before the call is passed on, so an entry that throws still counts as
                // reached.
                ++calls[name];
                return inner(std::move(params));
            };
        for (auto& [name, entry] : bridge_funcs)
            entry = [this, name = name, inner = entry](std::vector<std::any> params) {
                ++calls[name];
                inner(std::move(params));
            };
    }

    // One counter per name, shared by both tables: an op and a func of the same name would fall
    // into one slot.
    std::map<std::string, int> calls;
};

// Compares Root's whole child list, so it needs a Root without children at the start, and it
// leaves Root empty again.
void InstanceTour() {
    Game::CFrame parent;
    parent.SetName("parent");
    Game::CFrame child;
    child.SetName("child");
    // Nothing has called SetParent yet: a new instance starts out under Root.
    EXPECT_EQ(child.GetParent().id, Game::Root.id);
    EXPECT_EQ(Game::Root.GetChildren(), (Children{{"parent", parent.id}, {"child", child.id}}));

    // Reparenting must also take the child out of Root's list, which the last check of this group
    // confirms.
    child.SetParent(parent);
    EXPECT_EQ(child.GetParent<Game::CFrame>().id, parent.id);
    EXPECT_EQ(parent.GetChildren(), (Children{{"child", child.id}}));
    EXPECT_EQ(parent.GetChild<Game::CFrame>("child").id, child.id);
    EXPECT_EQ(Game::Root.GetChildren(), (Children{{"parent", parent.id}}));

    EXPECT_EQ(child.GetName(), "child");
    EXPECT_EQ(child.Type(), "CFrame");
    EXPECT_EQ(Game::Root.GetName(), "Root");
    EXPECT_EQ(Game::Root.Type(), "");
    // Two fetches of one variable must give the same handle, not a fresh one each time.
    EXPECT_EQ(child.Get("Value"), child.Get("Value"));

    // Destroying the parent takes the child with it.
    parent.Destroy();
    // A name that matches no child answers id 0 instead of throwing.
    EXPECT_EQ(Game::Root.GetChild<Game::CFrame>("parent").id, 0);
    EXPECT_TRUE(Game::Root.GetChildren().empty());
    // The handles still carry their old ids after Destroy, so the host's own instance table can be
    // searched for them.
    EXPECT_FALSE(Instances.contains(parent.id));
    EXPECT_FALSE(Instances.contains(child.id));
}

// CFrame and Model share the ten frame operations, on different variables.
template <class Frame>
void FrameTour(Frame frame) {
    // The frame is passed by value, but a copy carries the same id, so the caller's instance is
    // the one that moves. It must be untouched on entry, as the first check expects the identity.
    const Floats identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ExpectNear(frame.Transform(), identity);

    // The fourth element is surplus: only x, y and z are taken, and Position answers three floats.
    frame.MoveTo({1, 2, 3, 4});
    EXPECT_EQ(frame.Position(), (Floats{1, 2, 3}));
    frame.RotateTo({0, QuarterTurn, 0});
    // Degrees out, radians in; a quarter turn is where the angle read back
    // from the rotation is least precise.
    ExpectNear(frame.Orientation(), {0, 90, 0}, 0.05f);
    // Unturned, the frame looks along +z. A positive quarter turn about y swings that to +x,
    // leaves up alone, and puts right, which is up cross look, at {0, 0, -1}.
    ExpectNear(frame.LookVector(), {1, 0, 0});
    ExpectNear(frame.UpVector(), {0, 1, 0});
    ExpectNear(frame.RightVector(), {0, 0, -1});

    frame.MoveBy({0, 0, 1});  // world axes, whatever the turn
    // A step along the frame's own z axis would have gone along +x and given {2, 2, 3}.
    EXPECT_EQ(frame.Position(), (Floats{1, 2, 4}));
    // Adds to the present turn and so cancels it. Were the rotation replaced instead, the frame
    // would look along -x.
    frame.RotateBy({0, -QuarterTurn, 0});
    ExpectNear(frame.LookVector(), {0, 0, 1});
    const Floats moved = frame.Transform();
    ASSERT_EQ(moved.size(), 16u);
    // The translation sits in elements 12 to 14 of the sixteen.
    ExpectNear({moved[12], moved[13], moved[14]}, {1, 2, 4});
}

// Counts the recorder's live models and buffers exactly, so no other model may be loaded when it
// starts.
void ModelTour() {
    Game::LoadModel("box", "box.obj", 4);
    Game::LoadModel("ball", "ball.gltf", 4);
    EXPECT_EQ(R3DRecorder::LiveModels().size(), 2u);

    Game::Model model("box");
    EXPECT_EQ(model.GetModel(), "box");
    // Scale and colour start at zero, so the values set next cannot be mistaken for defaults.
    EXPECT_EQ(model.GetScale(), (Floats{0, 0, 0}));
    EXPECT_EQ(model.GetColor(), 0);
    model.SetScale({2, 3, 4});
    // Both sides go through PackColor, so the check does not depend on how the channels are laid
    // out in the int.
    model.SetColor(Game::PackColor(255, 0, 0));
    EXPECT_EQ(model.GetScale(), (Floats{2, 3, 4}));
    EXPECT_EQ(model.GetColor(), Game::PackColor(255, 0, 0));
    FrameTour(model);
    EXPECT_EQ(model.Type(), "Model");

    model.SetModel("ball");  // a new slot: frame, scale and colour start over
    EXPECT_EQ(model.GetModel(), "ball");
    // FrameTour left the model at {1, 2, 4} and the scale was {2, 3, 4}, so these zeros show a
    // real reset.
    EXPECT_EQ(model.GetScale(), (Floats{0, 0, 0}));
    EXPECT_EQ(model.Position(), (Floats{0, 0, 0}));

    // The instance goes first, then the models it used; afterwards nothing may be left, including
    // what the first model's slot held.
    model.Destroy();
    Game::UnloadModel("box");
    Game::UnloadModel("ball");
    EXPECT_TRUE(R3DRecorder::LiveModels().empty());
    EXPECT_EQ(R3DRecorder::LiveBuffers(), 0);
}

void LightTour() {
    Game::Light light("Spot");
    EXPECT_EQ(light.GetType(), "Spot");
    EXPECT_EQ(light.Type(), "Light");
    EXPECT_FALSE(light.IsActive());
    light.SetState(true);
    EXPECT_TRUE(light.IsActive());
    // Starting from the active state set above, Toggle has to switch the light off, which a plain
    // "turn on" would not do.
    light.Toggle();
    EXPECT_FALSE(light.IsActive());

    light.SetColor(Game::PackColor(255, 221, 0, 255));
    EXPECT_EQ(light.GetColor(), Game::PackColor(255, 221, 0, 255));
    light.SetPosition({-5, 2, -5});
    EXPECT_EQ(light.GetPosition(), (Floats{-5, 2, -5}));
    light.SetDirection({0, -1, 0});
    EXPECT_EQ(light.GetDirection(), (Floats{0, -1, 0}));

    // Each float setter with a value of its own, read back by its getter.
    light.SetEnergy(8.5f);
    light.SetSpecular(0.75f);
    light.SetRange(40.0f);
    light.SetAttenuation(2.5f);
    light.SetInnerCutoff(12.0f);
    light.SetOuterCutoff(24.0f);
    light.SetSoftness(20.25f);
    light.SetDepthBias(0.125f);
    light.SetSlopeBias(1.75f);
    // All nine values are set before the first is read, so a setter that writes into another's
    // field shows too. Each is exact in binary, which allows comparing without a tolerance.
    EXPECT_EQ(light.GetEnergy(), 8.5f);
    EXPECT_EQ(light.GetSpecular(), 0.75f);
    EXPECT_EQ(light.GetRange(), 40.0f);
    EXPECT_EQ(light.GetAttenuation(), 2.5f);
    EXPECT_EQ(light.GetInnerCutoff(), 12.0f);
    EXPECT_EQ(light.GetOuterCutoff(), 24.0f);
    EXPECT_EQ(light.GetSoftness(), 20.25f);
    EXPECT_EQ(light.GetDepthBias(), 0.125f);
    EXPECT_EQ(light.GetSlopeBias(), 1.75f);

    light.EnableShadow();
    EXPECT_TRUE(light.IsShadowEnabled());
    light.DisableShadow();
    EXPECT_FALSE(light.IsShadowEnabled());
    EXPECT_EQ(light.GetShadowUpdateMode(), "Manual");
    light.SetShadowUpdateMode("Interval");
    EXPECT_EQ(light.GetShadowUpdateMode(), "Interval");
    light.SetShadowUpdateFrequency(250);
    EXPECT_EQ(light.GetShadowUpdateFrequency(), 250);
    // Empties the recorded calls so that the single shadow update below is the only one counted.
    R3DRecorder::ClearCalls();
    light.UpdateShadow();
    EXPECT_EQ(R3DRecorder::CallsNamed("R3D_UpdateShadowMap").size(), 1u);

    light.Destroy();
    EXPECT_TRUE(R3DRecorder::LiveLights().empty());
}

void InputTour() {
    // No window: nothing is held, nothing is queued.
    EXPECT_FALSE(Game::IsKeyDown(Game::Key::W));
    EXPECT_FALSE(Game::IskeyDown(Game::Key::W));
    EXPECT_TRUE(Game::IsKeyUp(Game::Key::W));
    EXPECT_FALSE(Game::IsKeyPressed(Game::Key::Space));
    EXPECT_FALSE(Game::IsKeyPressedRepeat(Game::Key::Space));
    EXPECT_FALSE(Game::IsKeyReleased(Game::Key::Space));
    EXPECT_EQ(Game::GetKeyPressed(), Game::Key::Null);
    EXPECT_EQ(Game::GetCharPressed(), 0);
    // The exit key has no getter here, so this only proves that the call is accepted; the second
    // call puts back raylib's default, Escape.
    Game::SetExitKey(Game::Key::Q);
    Game::SetExitKey(Game::Key::Escape);

    EXPECT_FALSE(Game::IsMouseButtonDown(Game::MouseButton::Left));
    EXPECT_TRUE(Game::IsMouseButtonUp(Game::MouseButton::Right));
    EXPECT_FALSE(Game::IsMouseButtonPressed(Game::MouseButton::Middle));
    EXPECT_FALSE(Game::IsMouseButtonReleased(Game::MouseButton::Left));

    Game::SetMouseOffset({0, 0});
    // The host cuts the fractions off towards zero: 10.9 becomes 10 and -3.7 becomes -3, where
    // rounding down would give -4.
    Game::SetMousePosition({10.9f, -3.7f});
    EXPECT_EQ(Game::GetMouseX(), 10);
    EXPECT_EQ(Game::GetMouseY(), -3);
    EXPECT_EQ(Game::GetMousePosition(), (Floats{10, -3}));
    // The offset is added to the stored position: 10 + 2 = 12 and -3 - 1 = -4. It is set back to
    // zero afterwards.
    Game::SetMouseOffset({2, -1});
    EXPECT_EQ(Game::GetMousePosition(), (Floats{12, -4}));
    Game::SetMouseOffset({0, 0});
    EXPECT_EQ(Game::GetMouseDelta().size(), 2u);
    EXPECT_EQ(Game::GetMouseWheel().size(), 2u);

    Game::SetMouseCursor(Game::MouseCursor::Crosshair);
    Game::HideCursor();
    EXPECT_TRUE(Game::IsCursorHidden());
    Game::ShowCursor();
    EXPECT_FALSE(Game::IsCursorHidden());
    // Disabling the cursor also hides it, and enabling shows it again.
    Game::DisableCursor();
    EXPECT_TRUE(Game::IsCursorHidden());
    Game::EnableCursor();
    EXPECT_FALSE(Game::IsCursorHidden());
    EXPECT_FALSE(Game::IsCursorOnScreen());

    Game::SetCameraPosition({1, 2, 3});
    Game::SetCameraLookDirection({0, 0, 2});
    Game::SetCameraUpDirection({0, 2, 0});
    Game::SetCameraFOV(90.5f);
    EXPECT_EQ(GameCamera.position.z, 3.0f);
    // The look direction is added to the camera position without being normalised: 3 + 2 = 5,
    // where a unit vector would give 4. The up vector keeps its length of 2 likewise.
    EXPECT_EQ(GameCamera.target.z, 5.0f);
    EXPECT_EQ(GameCamera.up.y, 2.0f);
    EXPECT_EQ(GameCamera.fovy, 90.5f);
    EXPECT_GE(Game::DeltaTime(), 0.0f);
}

// The tours are free functions because each runs twice: alone in a test of its own, and together
// in the last test.
TEST_F(ClientOnHost, InstancesNameParentListAndDestroy) { InstanceTour(); }

TEST_F(ClientOnHost, FrameOperationsMoveAndTurnAFrame) {
    Game::CFrame frame;
    FrameTour(frame);
    EXPECT_EQ(frame.Type(), "CFrame");
}

TEST_F(ClientOnHost, ModelsReadBackWhatWasSetAndChangeBuffers) { ModelTour(); }

TEST_F(ClientOnHost, LightsReadBackEveryParameter) { LightTour(); }

TEST_F(ClientOnHost, InputCursorAndCameraReachTheHost) { InputTour(); }

// The names come from the host's own registration, not from a list here.
TEST_F(ClientOnHost, TheToursReachEveryRegisteredEntry) {
    ASSERT_EQ(bridge_ops.size() + bridge_funcs.size(), 95u);
    // Must follow registration, as only entries already in the tables are wrapped, and precede the
    // tours.
    CountCalls();
    // Runs first because the frame made for FrameTour is never destroyed and would disturb the
    // exact lists of Root's children.
    InstanceTour();
    FrameTour(Game::CFrame());
    ModelTour();
    LightTour();
    InputTour();
    // Indexing adds a missing name with count 0, so an unreached entry is reported by name.
    for (const auto& [name, entry] : bridge_ops) EXPECT_GT(calls[name], 0) << name << " was never called";
    for (const auto& [name, entry] : bridge_funcs) EXPECT_GT(calls[name], 0) << name << " was never called";
    // The loops above have put every registered name into the map, so 95 here means that no name
    // stands in both tables.
    EXPECT_EQ(calls.size(), 95u);
}

}  // namespace
