// Conformance of the built game module: it is loaded the way the host loads
// it, every entry is registered as a recording stand-in, and the calls that
// `init` and `tick` make are checked name by name and argument by argument.
//
// The sample game's view angles are statics that live as long as the module
// stays loaded, so every test loads a private copy of the module file.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>

#include "FakeHost.h"

namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

class GameModule : public testing::Test {
protected:
    void SetUp() override {
        static int copies = 0;
        copy_ = fs::path(testing::TempDir()) /
                ("vostrel-game-" + std::to_string(::getpid()) + "-" + std::to_string(++copies) + ".so");
        fs::copy_file(VOSTREL_GAME_MODULE, copy_, fs::copy_options::overwrite_existing);
        module_ = dlopen(copy_.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module_, nullptr) << dlerror();
        init = reinterpret_cast<void (*)()>(dlsym(module_, "init"));
        tick = reinterpret_cast<void (*)()>(dlsym(module_, "tick"));
        define_func = reinterpret_cast<fake::DefineFunc>(dlsym(module_, "define_func"));
        define_op = reinterpret_cast<fake::DefineOp>(dlsym(module_, "define_op"));
        ASSERT_TRUE(init && tick && define_func && define_op);
    }

    void TearDown() override {
        Unload();
        std::error_code ignored;
        fs::remove(copy_, ignored);
    }

    void Unload() {
        if (module_) dlclose(module_);
        module_ = nullptr;
    }

    void Register(const std::set<std::string>& skip = {}) {
        host.RegisterInto(define_func, define_op, skip);
    }

    // Every RotateTo the game sent, one per tick.
    std::vector<std::vector<float>> Rotations() const {
        std::vector<std::vector<float>> rotations;
        for (const fake::Call& call : host.calls)
            if (call.name == "CFrame.RotateTo") rotations.push_back(call.floats);
        return rotations;
    }

    fake::Host host;
    void* module_ = nullptr;
    void (*init)() = nullptr;
    void (*tick)() = nullptr;
    fake::DefineFunc define_func = nullptr;
    fake::DefineOp define_op = nullptr;

private:
    fs::path copy_;
};

TEST_F(GameModule, ExportsOnlyItsFourEntryPoints) {
    // The tables and the client API are compiled in but not exported.
    for (const char* hidden : {"bridge_funcs", "bridge_ops", "_ZN4Game4RootE",
                               "_ZN4Game12IsKeyPressedEi", "_ZN4Game8CFrameC1Ev"}) {
        EXPECT_EQ(dlsym(module_, hidden), nullptr) << hidden;
    }
}

TEST_F(GameModule, InitBuildsTheSceneWithTheseCallsInThisOrder) {
    Register();
    EXPECT_TRUE(host.calls.empty()) << "registration alone reached an entry";

    init();

    const Lines expected{
        R"(LoadModel(string "base", string "base.fbx", int 256))",
        R"(Instance.New(string "Model", string "base"))",
        R"(Instance.SetName(int 2, string "base"))",
        "Model.SetScale(int 2, floats {1, 1, 1})",
        R"(Instance.Get(int 2, string "CFrame"))",
        "CFrame.MoveTo(handle 2.CFrame, floats {0, 0, 0})",
        "Model.SetColor(int 2, int -1)",
        R"(Instance.New(string "Light", string "Point"))",
        R"(Instance.SetName(int 3, string "light"))",
        "Light.SetDirection(int 3, floats {-1, -1, -1})",
        "Light.SetState(int 3, bool true)",
        "Light.SetRange(int 3, float 4096)",
        "Light.EnableShadow(int 3)",
        "Light.SetPosition(int 3, floats {-5, 2, -5})",
        "Light.SetEnergy(int 3, float 8)",
        "Light.SetColor(int 3, int -8705)",
        "Light.SetSoftness(int 3, float 20)",
        R"(Light.SetShadowUpdateMode(int 3, string "Manual"))",
        R"(Instance.New(string "CFrame"))",
        R"(Instance.SetName(int 4, string "player"))",
        R"(Instance.Get(int 4, string "Value"))",
        "CFrame.MoveTo(handle 4.Value, floats {-2, 1.75, -6})",
        "DisableCursor()",
        "HideCursor()",
        "SetMousePosition(floats {500, 500})",
    };
    EXPECT_EQ(host.Lines(), expected);
}

TEST_F(GameModule, EachTickFindsThePlayerAfreshAndPutsTheMouseBack) {
    Register();
    init();
    const std::size_t after_init = host.calls.size();
    tick();
    tick();

    // The player moved to {-2, 1.75, -6} in init; look and up are the
    // stand-in's fixed answers, so each reaches its own camera setter.
    const Lines one_tick{
        R"(Instance.GetChild(int 1, string "player"))",
        R"(Instance.Get(int 4, string "Value"))",
        "CFrame.Position(handle 4.Value)",
        "SetCameraPosition(floats {-2, 1.75, -6})",
        R"(Instance.GetChild(int 1, string "player"))",
        R"(Instance.Get(int 4, string "Value"))",
        "CFrame.LookVector(handle 4.Value)",
        "SetCameraLookDirection(floats {0.25, 0, 1})",
        R"(Instance.GetChild(int 1, string "player"))",
        R"(Instance.Get(int 4, string "Value"))",
        "CFrame.UpVector(handle 4.Value)",
        "SetCameraUpDirection(floats {0, 1, 0.25})",
        "GetMouseDelta()",
        R"(Instance.GetChild(int 1, string "player"))",
        R"(Instance.Get(int 4, string "Value"))",
        "CFrame.RotateTo(handle 4.Value, floats {0, 0, 0})",
        "SetMousePosition(floats {500, 500})",
    };
    Lines two_ticks = one_tick;
    two_ticks.insert(two_ticks.end(), one_tick.begin(), one_tick.end());
    EXPECT_EQ(host.Lines(after_init), two_ticks);
}

TEST_F(GameModule, MouseTravelTurnsThePlayerOneRadianPerHundredPixels) {
    Register();
    init();
    host.mouse_deltas = {
        {100, 0},   // right: yaw -1
        {-100, 0},  // and back left: exactly where it started
        {0, 0},     // still: nothing moves
        {0, 157},   // down: pitch 1.57, just short of a quarter turn
        {0, 1},     // one more pixel: past it
        {0, 300},   // and on over the top; nothing clamps
        {-50, -8},
    };
    for (int frame = 0; frame < 7; ++frame) tick();

    const std::vector<std::vector<float>> rotations = Rotations();
    ASSERT_EQ(rotations.size(), 7u);
    const std::vector<std::vector<float>> expected{
        {0, -1, 0}, {0, 0, 0}, {0, 0, 0}, {1.57f, 0, 0}, {1.58f, 0, 0}, {4.58f, 0, 0}, {4.5f, 0.5f, 0},
    };
    for (std::size_t i = 0; i < rotations.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "tick " << i + 1);
        ASSERT_EQ(rotations[i].size(), 3u);
        EXPECT_NEAR(rotations[i][0], expected[i][0], 1e-5f);
        EXPECT_NEAR(rotations[i][1], expected[i][1], 1e-5f);
        EXPECT_EQ(rotations[i][2], 0.0f);
    }
    // Right and back left are plain sums: exactly zero again, no smoothing.
    EXPECT_EQ(rotations[1], (std::vector<float>{0, 0, 0}));
    EXPECT_LT(rotations[3][0], std::numbers::pi_v<float> / 2);
    EXPECT_GT(rotations[4][0], std::numbers::pi_v<float> / 2);
    EXPECT_GT(rotations[5][0], std::numbers::pi_v<float>);

    // Neither keys nor frame time play any part.
    for (const fake::Call& call : host.calls) {
        EXPECT_FALSE(call.name.find("Key") != std::string::npos || call.name == "GetCharPressed" ||
                     call.name == "DeltaTime")
            << call.line;
    }
}

TEST_F(GameModule, ErrorsLeaveInitAndTickUncaught) {
    // A host handler's error ends init at that call.
    host.answers["Light.SetRange"] = [](auto&) -> std::any { throw std::invalid_argument("range"); };
    Register({"GetMouseDelta"});
    EXPECT_THROW(init(), std::invalid_argument);
    EXPECT_EQ(host.calls.back().line, "Light.SetRange(int 3, float 4096)");

    // An entry the host never registered: std::bad_function_call out of tick,
    // after the camera steps that come before it.
    const std::size_t before = host.calls.size();
    EXPECT_THROW(tick(), std::bad_function_call);
    EXPECT_EQ(host.calls.size(), before + 12);
    EXPECT_EQ(host.calls.back().name, "SetCameraUpDirection");
}

TEST_F(GameModule, UnloadingReleasesEveryStoredEntryOnce) {
    Register();
    // One copy per entry stays in the module, the registration's temporaries
    // are gone.
    EXPECT_EQ(host.token.use_count(), static_cast<long>(1 + fake::BridgeEntries.size()));
    Unload();
    EXPECT_EQ(host.token.use_count(), 1);
}

}  // namespace
