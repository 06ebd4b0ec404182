// World::Initialize: "Null" and "Root", then the 95 entries in their fixed
// order, each through the export of its kind; after them, for a module that
// asks (it exports `extra_entries`, as every module built with the client
// API does), the entries beside the 95, in theirs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Global.h"
#include "Instance.h"
#include "World.h"
#include "scene_reset.h"

namespace {

// One captured registration. The entry itself is not kept, only whether it could be called.
struct Registered {
    std::string name;
    bool op;  // through define_op
    bool callable;
};

// At file level because the capture functions are plain functions with no fixture to write to. It
// lives across tests, so each SetUp has to clear it.
std::vector<Registered> registered;
// Calls that reached each export, counted apart from the list above.
int op_calls = 0;
int func_calls = 0;

// Stands in for the module's define_op export. It notes the name and whether the entry holds
// something callable, and never runs it.
void CaptureOp(std::string name, game_op entry) {
    ++op_calls;
    registered.push_back({name, true, static_cast<bool>(entry)});
}
// The counterpart for define_func. Which of the two functions is reached decides the op flag, so
// an entry sent through the wrong export shows in the list.
void CaptureFunc(std::string name, game_func entry) {
    ++func_calls;
    registered.push_back({name, false, static_cast<bool>(entry)});
}

// 'o' for define_op, 'f' for define_func, in registration order.
const std::vector<std::pair<const char*, char>> Expected = {
    {"Instance.New", 'o'}, {"Instance.GetParent", 'o'}, {"Instance.SetParent", 'f'},
    {"Instance.GetName", 'o'}, {"Instance.SetName", 'f'}, {"Instance.Type", 'o'},
    {"Instance.Destroy", 'f'}, {"Instance.GetChildren", 'o'}, {"Instance.GetChild", 'o'},
    {"Instance.Get", 'o'},
    {"CFrame.RightVector", 'o'}, {"CFrame.UpVector", 'o'}, {"CFrame.LookVector", 'o'},
    {"CFrame.Orientation", 'o'}, {"CFrame.Position", 'o'}, {"CFrame.Transform", 'o'},
    {"CFrame.RotateBy", 'f'}, {"CFrame.RotateTo", 'f'}, {"CFrame.MoveBy", 'f'}, {"CFrame.MoveTo", 'f'},
    {"Model.GetScale", 'o'}, {"Model.SetScale", 'f'}, {"Model.GetColor", 'o'}, {"Model.SetColor", 'f'},
    {"Model.GetModel", 'o'}, {"Model.SetModel", 'f'},
    {"Light.GetType", 'o'}, {"Light.IsActive", 'o'}, {"Light.Toggle", 'f'}, {"Light.SetState", 'f'},
    {"Light.GetColor", 'o'}, {"Light.SetColor", 'f'}, {"Light.GetPosition", 'o'},
    {"Light.SetPosition", 'f'}, {"Light.GetDirection", 'o'}, {"Light.SetDirection", 'f'},
    {"Light.GetEnergy", 'o'}, {"Light.SetEnergy", 'f'}, {"Light.GetSpecular", 'o'},
    {"Light.SetSpecular", 'f'}, {"Light.GetRange", 'o'}, {"Light.SetRange", 'f'},
    {"Light.GetAttenuation", 'o'}, {"Light.SetAttenuation", 'f'}, {"Light.GetInnerCutoff", 'o'},
    {"Light.SetInnerCutoff", 'f'}, {"Light.GetOuterCutoff", 'o'}, {"Light.SetOuterCutoff", 'f'},
    {"Light.EnableShadow", 'f'}, {"Light.DisableShadow", 'f'}, {"Light.IsShadowEnabled", 'o'},
    {"Light.GetShadowUpdateMode", 'o'}, {"Light.SetShadowUpdateMode", 'f'},
    {"Light.GetShadowUpdateFrequency", 'o'}, {"Light.SetShadowUpdateFrequency", 'f'},
    {"Light.UpdateShadow", 'f'}, {"Light.GetSoftness", 'o'}, {"Light.SetSoftness", 'f'},
    {"Light.GetDepthBias", 'o'}, {"Light.SetDepthBias", 'f'}, {"Light.GetSlopeBias", 'o'},
    {"Light.SetSlopeBias", 'f'},
    {"IsKeyPressed", 'o'}, {"IsKeyPressedRepeat", 'o'}, {"IsKeyDown", 'o'}, {"IsKeyReleased", 'o'},
    {"GetKeyPressed", 'o'}, {"GetCharPressed", 'o'}, {"SetExitKey", 'f'},
    {"IsMouseButtonPressed", 'o'}, {"IsMouseButtonDown", 'o'}, {"IsMouseButtonReleased", 'o'},
    {"IsMouseButtonUp", 'o'}, {"GetMouseX", 'o'}, {"GetMouseY", 'o'}, {"GetMousePosition", 'o'},
    {"GetMouseDelta", 'o'}, {"SetMousePosition", 'f'}, {"SetMouseOffset", 'f'},
    {"GetMouseWheel", 'o'}, {"SetMouseCursor", 'f'}, {"ShowCursor", 'f'}, {"HideCursor", 'f'},
    {"IsCursorHidden", 'o'}, {"EnableCursor", 'f'}, {"DisableCursor", 'f'},
    {"IsCursorOnScreen", 'o'}, {"SetCameraLookDirection", 'f'}, {"SetCameraUpDirection", 'f'},
    {"SetCameraPosition", 'f'}, {"SetCameraFOV", 'f'}, {"DeltaTime", 'o'},
    {"LoadModel", 'f'}, {"UnloadModel", 'f'}, {"IsKeyUp", 'o'},
};

// The entries beside the 95, in registration order.
const std::vector<std::pair<const char*, char>> ExpectedExtras = {
    {"Draw.Text", 'f'}, {"Draw.MeasureText", 'o'}, {"Draw.Rectangle", 'f'}, {"Draw.RectangleLines", 'f'},
    {"Draw.Line", 'f'}, {"Draw.Circle", 'f'}, {"Draw.Image", 'f'},
    {"Font.Load", 'f'}, {"Image.Load", 'f'},
    {"Screen.Size", 'o'}, {"Screen.SetFPSCounter", 'f'},
    {"Model.SetEmission", 'f'}, {"Model.GetEmissionColor", 'o'}, {"Model.GetEmissionStrength", 'o'},
    {"Model.SetCastShadow", 'f'}, {"Model.GetCastShadow", 'o'},
    {"Sound.Load", 'f'}, {"Sound.Play", 'o'}, {"Sound.PlayAt", 'o'},
    {"Voice.Stop", 'f'}, {"Voice.SetPosition", 'f'}, {"Voice.IsPlaying", 'o'},
    {"Music.Play", 'f'}, {"Music.Stop", 'f'}, {"Music.SetVolume", 'f'}, {"Audio.SetMasterVolume", 'f'},
    {"Frame.Number", 'o'}, {"Random.SetSeed", 'f'}, {"Random.Integer", 'o'}, {"Random.Float", 'o'},
    {"Screen.SetRenderScale", 'f'}, {"Screen.GetRenderScale", 'o'}, {"Screen.SetAutoScale", 'f'},
    {"Screen.GetAutoScale", 'o'}, {"Screen.SetEdgeSmoothing", 'f'}, {"Screen.GetEdgeSmoothing", 'o'},
    {"Screen.SetFPSCap", 'f'}, {"Screen.GetFPSCap", 'o'}, {"Screen.SetVSync", 'o'},
    {"Shadow.SetMapSize", 'f'}, {"Shadow.GetMapSize", 'o'}, {"Shadow.SetSoft", 'f'}, {"Shadow.GetSoft", 'o'},
    {"Physics.Raycast", 'o'}, {"Physics.Pick", 'o'}, {"Physics.OverlapBox", 'o'}, {"Physics.OverlapSphere", 'o'},
    {"Body.SetDynamic", 'f'}, {"Body.SetKinematic", 'f'}, {"Body.SetStatic", 'f'}, {"Body.GetKind", 'o'},
    {"Body.GetVelocity", 'o'}, {"Body.SetVelocity", 'f'}, {"Body.GetAngularVelocity", 'o'},
    {"Body.SetAngularVelocity", 'f'}, {"Body.ApplyImpulse", 'f'}, {"Body.ApplyImpulseAt", 'f'},
    {"Body.SetFriction", 'f'}, {"Body.SetBounciness", 'f'}, {"Physics.SetGravity", 'f'}, {"Physics.GetGravity", 'o'},
    {"Physics.ContactsBegun", 'o'}, {"Physics.ContactsEnded", 'o'},
};

// Runs World::Initialize against the capture functions and leaves the result in the variables
// above for the tests to inspect.
class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters. The scene and the captured list are emptied first, the capture
        // functions are put in place next, and Initialize comes last because it registers through
        // them.
        ResetScene();
        registered.clear();
        op_calls = 0;
        func_calls = 0;
        game_def_op = CaptureOp;
        game_def_func = CaptureFunc;
        World::Initialize();
    }
};

TEST_F(RegistrationTest, RegistersAllEntriesInOrderThroughTheirKind) {
    ASSERT_EQ(Expected.size(), 95u);
    // Both sizes are fatal checks, so the loop can index the two lists together. This fixture
    // binds no module of its own, and the list must end at 95, without the extras.
    ASSERT_EQ(registered.size(), 95u);
    for (size_t i = 0; i < Expected.size(); ++i) {
        // Failures are labelled from 1, the same numbering the module guide uses for the entries.
        SCOPED_TRACE(testing::Message() << "registration " << i + 1);
        EXPECT_EQ(registered[i].name, Expected[i].first);
        EXPECT_EQ(registered[i].op, Expected[i].second == 'o');
        EXPECT_TRUE(registered[i].callable);
    }
    // The two counts add up to the 95 entries. They are kept by the capture functions apart from
    // the list, so they check the split by kind a second way.
    EXPECT_EQ(op_calls, 52);
    EXPECT_EQ(func_calls, 43);
}

// A real module file bound as gamelib: whether it exports `extra_entries`
// decides what is registered into it.
struct ModuleCase {
    const char* file;  // in the fixtures' directory
    bool asks;
};

// googletest finds this overload by argument type and prints the file name for a case, instead of
// the raw bytes of the struct.
void PrintTo(const ModuleCase& module, std::ostream* out) { *out << module.file; }

// The same capture, but with a real module loaded for each case. It replaces the base SetUp and
// does not call it, because the base runs Initialize before a module could be bound.
class RegistrationIntoModule : public RegistrationTest, public ::testing::WithParamInterface<ModuleCase> {
protected:
    void SetUp() override {
        ResetScene();
        registered.clear();
        game_def_op = CaptureOp;
        game_def_func = CaptureFunc;
        // The path is put together from the fixtures' directory and the case's file name. A failed
        // load ends the set-up here with the loader's message, before anything is registered.
        module_ = LoadLibraryA((std::string(VOSTREL_FIXTURE_DIR) + "/" + GetParam().file).c_str());
        ASSERT_NE(module_, nullptr) << GetLastErrorMessage();
        // Bound before Initialize, which decides by this module whether the extra entries follow.
        gamelib = module_;
        World::Initialize();
    }
    // The global is cleared before the library is freed, so gamelib never refers to an unloaded
    // module and the next test starts with none bound.
    void TearDown() override {
        gamelib = nullptr;
        FreeLibrary(module_);
    }
    // Kept by the fixture so that TearDown can free what SetUp loaded; null until then.
    HMODULE module_ = nullptr;
};

TEST_P(RegistrationIntoModule, TheExtrasFollowTheNinetyFiveOnlyWhenAsked) {
    // The expected list is built per case: the 95 alone, or the 95 followed by the 63 extras, 158
    // in all. Appending at the end also checks that the extras never come in between.
    std::vector<std::pair<const char*, char>> expected = Expected;
    if (GetParam().asks) expected.insert(expected.end(), ExpectedExtras.begin(), ExpectedExtras.end());
    // Fatal, since the loop reads both lists by one index. A module that does not ask but gets
    // extras fails here with 158 against 95.
    ASSERT_EQ(registered.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "registration " << i + 1);
        EXPECT_EQ(registered[i].name, expected[i].first);
        EXPECT_EQ(registered[i].op, expected[i].second == 'o');
        EXPECT_TRUE(registered[i].callable);
    }
}

// The last argument names each case after its flag. Test names must be unique within a suite, so a
// second module with the same flag would need a different naming rule.
INSTANTIATE_TEST_SUITE_P(Modules, RegistrationIntoModule,
                         ::testing::Values(
                             // Built with the client library: asks.
                             ModuleCase{"libfixture_delta_log.so", true},
                             // Hand-written exports, as an older build has them: the 95 alone.
                             ModuleCase{"libfixture_no_init.so", false}),
                         [](const auto& info) { return info.param.asks ? "ClientBuilt" : "HandWritten"; });

// The fixed ids 0 and 1 depend on these two being made before anything else. The counter then
// stands at 2, which is the first id a caller gets.
TEST_F(RegistrationTest, CreatesNullAndRootFirst) {
    EXPECT_EQ(inst_count, 2);
    // Checked before the lookups by operator[], which would add a missing instance and hide that
    // it was never made.
    ASSERT_EQ(Instances.size(), 2u);
    EXPECT_EQ(Instances[0].Name, "Null");
    EXPECT_EQ(Instances[1].Name, "Root");
    // Both have parent 0, so "Root" sits under "Null" and "Null" under itself. Neither lists the
    // other: the children are empty, and code that walks up through parents has to stop at 0.
    for (int id : {0, 1}) {
        EXPECT_EQ(Instances[id].id, id);
        EXPECT_EQ(Instances[id].Parent, 0);
        EXPECT_TRUE(Instances[id].Children.empty());
        EXPECT_TRUE(Instances[id].Type.empty());
    }
}

}  // namespace
