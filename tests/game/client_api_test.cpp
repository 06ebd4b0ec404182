// The client API in-process against the recording host: which entry each
// wrapper calls, through which table, with exactly which argument list, and
// how it unboxes the answer.
#include <gtest/gtest.h>

#include <stdexcept>

#include "FakeHost.h"
#include "Game.h"

namespace {

using Lines = std::vector<std::string>;

class ClientApi : public testing::Test {
protected:
    void SetUp() override { Restart(); }
    void TearDown() override { ClearTables(); }

    // A fresh host registered into emptied tables; ids start at 2 again.
    void Restart() {
        ClearTables();
        host = std::make_unique<fake::Host>();
        host->RegisterInto(&define_func, &define_op);
    }
    static void ClearTables() {
        bridge_ops.clear();
        bridge_funcs.clear();
    }

    std::unique_ptr<fake::Host> host;
};

struct WrapperCase {
    const char* what;
    std::function<void()> call;
    Lines expected;
};

TEST_F(ClientApi, EveryWrapperSendsItsEntryExactlyTheListedArguments) {
    const std::vector<WrapperCase> cases{
        // Free functions.
        {"IsKeyPressed", [] { Game::IsKeyPressed(65); }, {"IsKeyPressed(int 65)"}},
        {"IsKeyPressedRepeat", [] { Game::IsKeyPressedRepeat(66); }, {"IsKeyPressedRepeat(int 66)"}},
        {"IskeyDown", [] { Game::IskeyDown(67); }, {"IsKeyDown(int 67)"}},
        {"IsKeyReleased", [] { Game::IsKeyReleased(68); }, {"IsKeyReleased(int 68)"}},
        {"IsKeyUp", [] { Game::IsKeyUp(69); }, {"IsKeyUp(int 69)"}},
        {"GetKeyPressed", [] { Game::GetKeyPressed(); }, {"GetKeyPressed()"}},
        {"GetCharPressed", [] { Game::GetCharPressed(); }, {"GetCharPressed()"}},
        {"SetExitKey", [] { Game::SetExitKey(256); }, {"SetExitKey(int 256)"}},
        {"IsMouseButtonPressed", [] { Game::IsMouseButtonPressed(0); }, {"IsMouseButtonPressed(int 0)"}},
        {"IsMouseButtonDown", [] { Game::IsMouseButtonDown(1); }, {"IsMouseButtonDown(int 1)"}},
        {"IsMouseButtonReleased", [] { Game::IsMouseButtonReleased(2); }, {"IsMouseButtonReleased(int 2)"}},
        {"IsMouseButtonUp", [] { Game::IsMouseButtonUp(3); }, {"IsMouseButtonUp(int 3)"}},
        {"GetMouseX", [] { Game::GetMouseX(); }, {"GetMouseX()"}},
        {"GetMouseY", [] { Game::GetMouseY(); }, {"GetMouseY()"}},
        {"GetMousePosition", [] { Game::GetMousePosition(); }, {"GetMousePosition()"}},
        {"GetMouseDelta", [] { Game::GetMouseDelta(); }, {"GetMouseDelta()"}},
        {"SetMousePosition", [] { Game::SetMousePosition({10.9f, -3.7f}); },
         {"SetMousePosition(floats {10.9, -3.7})"}},
        {"SetMouseOffset", [] { Game::SetMouseOffset({4, 5}); }, {"SetMouseOffset(floats {4, 5})"}},
        {"GetMouseWheel", [] { Game::GetMouseWheel(); }, {"GetMouseWheel()"}},
        {"SetMouseCursor", [] { Game::SetMouseCursor(4); }, {"SetMouseCursor(int 4)"}},
        {"ShowCursor", [] { Game::ShowCursor(); }, {"ShowCursor()"}},
        {"HideCursor", [] { Game::HideCursor(); }, {"HideCursor()"}},
        {"IsCursorHidden", [] { Game::IsCursorHidden(); }, {"IsCursorHidden()"}},
        {"EnableCursor", [] { Game::EnableCursor(); }, {"EnableCursor()"}},
        {"DisableCursor", [] { Game::DisableCursor(); }, {"DisableCursor()"}},
        {"IsCursorOnScreen", [] { Game::IsCursorOnScreen(); }, {"IsCursorOnScreen()"}},
        {"SetCameraLookDirection", [] { Game::SetCameraLookDirection({0, 0, 2}); },
         {"SetCameraLookDirection(floats {0, 0, 2})"}},
        {"SetCameraUpDirection", [] { Game::SetCameraUpDirection({0, 2, 0}); },
         {"SetCameraUpDirection(floats {0, 2, 0})"}},
        {"SetCameraPosition", [] { Game::SetCameraPosition({1, 2, 3}); },
         {"SetCameraPosition(floats {1, 2, 3})"}},
        {"SetCameraFOV", [] { Game::SetCameraFOV(90.5f); }, {"SetCameraFOV(float 90.5)"}},
        {"DeltaTime", [] { Game::DeltaTime(); }, {"DeltaTime()"}},
        {"LoadModel", [] { Game::LoadModel("base", "base.fbx", 256); },
         {R"(LoadModel(string "base", string "base.fbx", int 256))"}},
        {"UnloadModel", [] { Game::UnloadModel("base"); }, {R"(UnloadModel(string "base"))"}},

        // Instance.
        {"Instance::Get", [] { Game::Instance(9).Get("Color"); }, {R"(Instance.Get(int 9, string "Color"))"}},
        {"Instance::SetName", [] { Game::Instance(9).SetName("lamp"); },
         {R"(Instance.SetName(int 9, string "lamp"))"}},
        {"Instance::GetChild", [] { Game::Root.GetChild<Game::Light>("lamp"); },
         {R"(Instance.GetChild(int 1, string "lamp"))"}},

        // CFrame: the frame entries fetch "Value" first, every time.
        {"CFrame()", [] { Game::CFrame(); }, {R"(Instance.New(string "CFrame"))"}},
        {"CFrame::Position", [] { Game::CFrame(7).Position(); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.Position(handle 7.Value)"}},
        {"CFrame::LookVector", [] { Game::CFrame(7).LookVector(); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.LookVector(handle 7.Value)"}},
        {"CFrame::UpVector", [] { Game::CFrame(7).UpVector(); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.UpVector(handle 7.Value)"}},
        {"CFrame::MoveTo", [] { Game::CFrame(7).MoveTo({1, 2, 3}); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.MoveTo(handle 7.Value, floats {1, 2, 3})"}},
        {"CFrame::RotateTo",
         [] {
             Game::CFrame frame(7);
             frame.RotateTo({0.5f, -1, 0});
             frame.RotateTo({0.5f, -1, 0});
         },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.RotateTo(handle 7.Value, floats {0.5, -1, 0})",
          R"(Instance.Get(int 7, string "Value"))", "CFrame.RotateTo(handle 7.Value, floats {0.5, -1, 0})"}},

        // Model: its frame is the variable "CFrame".
        {"Model()", [] { Game::Model("base"); }, {R"(Instance.New(string "Model", string "base"))"}},
        {"Model::MoveTo", [] { Game::Model("base").MoveTo({0, -1, 2}); },
         {R"(Instance.New(string "Model", string "base"))", R"(Instance.Get(int 2, string "CFrame"))",
          "CFrame.MoveTo(handle 2.CFrame, floats {0, -1, 2})"}},
        {"Model::SetColor", [] { Game::Model("base").SetColor(-1); },
         {R"(Instance.New(string "Model", string "base"))", "Model.SetColor(int 2, int -1)"}},
        {"Model::SetScale", [] { Game::Model("base").SetScale({2, 2, 2}); },
         {R"(Instance.New(string "Model", string "base"))", "Model.SetScale(int 2, floats {2, 2, 2})"}},

        // Light.
        {"Light()", [] { Game::Light("Spot"); }, {R"(Instance.New(string "Light", string "Spot"))"}},
        {"Light setters",
         [] {
             Game::Light light("Global");
             light.SetPosition({-5, 2, -5});
             light.SetDirection({-1, -1, -1});
             light.SetColor(-16776961);
             light.SetState(false);
             light.SetEnergy(8.5f);
             light.SetRange(4096);
             light.EnableShadow();
             light.SetShadowUpdateMode("Interval");
             light.SetSoftness(20.25f);
         },
         {R"(Instance.New(string "Light", string "Global"))",
          "Light.SetPosition(int 2, floats {-5, 2, -5})",
          "Light.SetDirection(int 2, floats {-1, -1, -1})",
          "Light.SetColor(int 2, int -16776961)",
          "Light.SetState(int 2, bool false)",
          "Light.SetEnergy(int 2, float 8.5)",
          "Light.SetRange(int 2, float 4096)",
          "Light.EnableShadow(int 2)",
          R"(Light.SetShadowUpdateMode(int 2, string "Interval"))",
          "Light.SetSoftness(int 2, float 20.25)"}},
    };

    for (const WrapperCase& wrapper : cases) {
        SCOPED_TRACE(wrapper.what);
        Restart();
        // A wrong table or a wrong result kind throws here.
        ASSERT_NO_THROW(wrapper.call());
        EXPECT_EQ(host->Lines(), wrapper.expected);
    }
}

TEST_F(ClientApi, WrappersReturnTheHostsAnswerUnboxed) {
    host->answers["IsKeyDown"] = [](auto&) { return true; };
    host->answers["GetKeyPressed"] = [](auto&) { return 81; };
    host->answers["GetMouseDelta"] = [](auto&) { return std::vector<float>{3, -4}; };
    host->answers["DeltaTime"] = [](auto&) { return 0.25f; };
    host->answers["Instance.GetChild"] = [](auto&) { return 5; };
    host->answers["Instance.New"] = [](auto&) { return 12; };

    EXPECT_TRUE(Game::IskeyDown(81));
    EXPECT_EQ(Game::GetKeyPressed(), 81);
    EXPECT_EQ(Game::GetMouseDelta(), (std::vector<float>{3, -4}));
    EXPECT_EQ(Game::DeltaTime(), 0.25f);
    EXPECT_EQ(Game::Root.GetChild<Game::CFrame>("player").id, 5);
    EXPECT_EQ(Game::Model("base").id, 12);
    EXPECT_EQ(Game::Instance(9).Get("Color"), host->Handle(9, "Color"));
    EXPECT_EQ(Game::CFrame(7).LookVector(), fake::Host::Look);
}

TEST_F(ClientApi, HandlesAreOnlyIds) {
    EXPECT_EQ(Game::Root.id, 1);
    {
        Game::CFrame frame(5);
        Game::CFrame copy = frame;
        Game::Instance base = Game::Model("base");
        EXPECT_EQ(frame.id, 5);
        EXPECT_EQ(copy.id, 5);
        EXPECT_EQ(base.id, 2);
    }
    // Neither the id constructors nor copying nor dropping a handle reach
    // the host; only the Model constructor did.
    EXPECT_EQ(host->Lines(), Lines{R"(Instance.New(string "Model", string "base"))"});
}

TEST_F(ClientApi, TwoHandlesWithOneIdReachOneInstance) {
    Game::CFrame made;
    made.SetName("player");
    Game::CFrame first = Game::Root.GetChild<Game::CFrame>("player");
    Game::CFrame second = Game::Root.GetChild<Game::CFrame>("player");
    ASSERT_EQ(first.id, made.id);
    ASSERT_EQ(second.id, made.id);

    first.MoveTo({-2, 1.75f, -6});
    EXPECT_EQ(second.Position(), (std::vector<float>{-2, 1.75f, -6}));
    EXPECT_EQ(first.Get("Value"), second.Get("Value"));
}

TEST_F(ClientApi, ErrorsReachTheCallerUnchanged) {
    // An entry the host never registered.
    Restart();
    ClearTables();
    EXPECT_THROW(Game::GetKeyPressed(), std::bad_function_call);
    EXPECT_THROW(Game::HideCursor(), std::bad_function_call);

    // An answer of another kind than the wrapper unboxes.
    Restart();
    host->answers["GetMouseX"] = [](auto&) { return 5L; };
    host->answers["GetMousePosition"] = [](auto&) { return std::vector<double>{1, 2}; };
    EXPECT_THROW(Game::GetMouseX(), std::bad_any_cast);
    EXPECT_THROW(Game::GetMousePosition(), std::bad_any_cast);

    // A host handler's own error, here from a failing constructor call: no
    // handle is made and nothing else is sent.
    Restart();
    host->answers["Instance.New"] = [](auto&) -> std::any { throw std::out_of_range("no type word"); };
    EXPECT_THROW(Game::Light("Point").SetName("light"), std::out_of_range);
    EXPECT_EQ(host->Lines(), Lines{R"(Instance.New(string "Light", string "Point"))"});

    // A handle fetch that fails stops a frame wrapper before its entry.
    Restart();
    host->answers["Instance.Get"] = [](auto&) -> std::any { throw std::runtime_error("gone"); };
    EXPECT_THROW(Game::CFrame(3).MoveTo({1, 2, 3}), std::runtime_error);
    EXPECT_EQ(host->Lines(), Lines{R"(Instance.Get(int 3, string "Value"))"});
}

}  // namespace
