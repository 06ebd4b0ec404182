// vostrel-dev, the host for module developers, run as a developer or a
// module's CI runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class DevHost : public ScreenTest {};

// A frame of the sample as drawn, not a blank or black one. (Which way the
// mouse-look camera faces is not checked: pointer travel turns it.)
void ExpectSampleFrame(const fs::path& png) {
    std::optional<Image> shot = LoadPng(png);
    ASSERT_TRUE(shot) << "no readable PNG at " << png;
    fs::create_directories(ShotsDir());
    fs::copy_file(png, ShotsDir() / ("dev-" + png.filename().string()), fs::copy_options::overwrite_existing);
    EXPECT_EQ(shot->width, 1280);
    EXPECT_EQ(shot->height, 800);
    const RegionStats whole = Region(*shot, {0, 0, shot->width, shot->height});
    EXPECT_GT(whole.stddev, 15.0) << "a flat picture";
    EXPECT_GT(whole.mean, 60.0) << "a dark picture";
}

TEST_F(DevHost, RunsCountedFramesOfTheModuleBesideItAndSavesTheLastOne) {
    HostRun run(GameModule(), Assets::RepoLink, Program::DevHost);
    const fs::path png = run.Base() / "counted.png";
    ASSERT_TRUE(run.Start({"--frames", "30", "--screenshot", png.string()}));
    EXPECT_EQ(run.WaitExit(90s), 0) << "stderr:\n" << run.Stderr();
    EXPECT_EQ(OnlyNumber(run.Stdout()), 0UL) << "stdout: [" << run.Stdout() << "]";
    ExpectSampleFrame(png);
}

TEST_F(DevHost, ClosedByTheUserItSavesTheLastFrameDrawn) {
    HostRun run(GameModule(), Assets::RepoLink, Program::DevHost);
    const fs::path png = run.Base() / "closed.png";
    ASSERT_TRUE(run.Start({"--screenshot", png.string()}));
    std::optional<unsigned long> window = run.FindWindow();
    ASSERT_TRUE(window) << "stderr:\n" << run.Stderr();
    EXPECT_FALSE(WaitUntil([&] { return !run.Running(); }, 1s)) << "it stopped by itself";
    // A key sent while the machine is busy can be lost: again until it ends.
    WaitUntil(
        [&] {
            SendKey(*window, "Escape");
            return WaitUntil([&] { return !run.Running(); }, 1s);
        },
        15s, 0ms);
    EXPECT_EQ(run.WaitExit(), 0) << "stderr:\n" << run.Stderr();
    ExpectSampleFrame(png);
}

// Edge smoothing is asked for through the environment: the same counted run
// of the sample draws the same picture but for its silhouettes, which the
// smoothing pass blends with their neighbours.
TEST_F(DevHost, SmoothEdgesWhenTheEnvironmentAsksForThem) {
    auto shoot = [](bool smooth) -> std::optional<Image> {
        HostRun run(GameModule(), Assets::RepoLink, Program::DevHost);
        if (smooth) run.SetEnv("VOSTREL_SMOOTH_EDGES", "1");
        else run.UnsetEnv("VOSTREL_SMOOTH_EDGES");
        const fs::path png = run.Base() / (smooth ? "smooth.png" : "plain.png");
        if (!run.Start({"--frames", "5", "--fixed-dt", "0.016", "--screenshot", png.string()})) return {};
        EXPECT_EQ(run.WaitExit(90s), 0) << "stderr:\n" << run.Stderr();
        return LoadPng(png);
    };
    std::optional<Image> plain = shoot(false), smooth = shoot(true);
    ASSERT_TRUE(plain && smooth);
    ASSERT_EQ(plain->rgb.size(), smooth->rgb.size());
    size_t changed = 0;
    for (size_t i = 0; i < plain->rgb.size(); i += 3) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(plain->rgb[i + c] - smooth->rgb[i + c]);
        if (d > 24) ++changed;
    }
    const size_t pixels = plain->rgb.size() / 3;
    // About 0.3 % of the pixels change with it, under 0.01 % without.
    EXPECT_GT(changed, pixels / 1500) << "the silhouettes were not smoothed";
    EXPECT_LT(changed, pixels / 20) << "more than the edges changed";
}

// The module and the asset directory are given relative to where the user
// typed the command, though start-up then works in the asset directory; the
// module reads the fixed frame time from init on, once per frame.
TEST_F(DevHost, TypedPathsAndAFixedFrameTime) {
    HostRun run({}, Assets::None, Program::DevHost);
    fs::create_directories(run.Base() / "mods");
    fs::copy_file(FixtureModule("fixture_delta_log"), run.Base() / "mods" / "libdelta.so");
    fs::create_directories(run.Base() / "art");
    ASSERT_TRUE(run.Start({"--module", "mods/libdelta.so", "--assets", "art", "--frames", "4", "--fixed-dt", "0.25"},
                          run.Base()));
    EXPECT_EQ(run.WaitExit(60s), 0) << "stderr:\n" << run.Stderr();
    EXPECT_EQ(OnlyNumber(run.Stdout()), 0UL) << "stdout: [" << run.Stdout() << "]";
    std::ifstream log(run.Base() / "art" / "fixture.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Lines(text), (std::vector<std::string>{"init 0.25", "tick 1 0.25", "tick 2 0.25", "tick 3 0.25",
                                                     "tick 4 0.25"}));
}

// Every module error still ends with exit code 1: through the box in a run
// someone watches, and with the message alone in a counted run, which no
// one may be there to dismiss a box for. A module that cannot be loaded is
// named, with the loader's reason.
enum class Placed { Fixture, Nothing, Directory };

struct ModuleErrorCase {
    const char* name;
    Placed placed;
    const char* fixture;  // with Placed::Fixture
    const char* message;  // standard error holds it; "{module}" stands for the module's path
};

void PrintTo(const ModuleErrorCase& c, std::ostream* out) { *out << c.name; }

class DevHostModuleError : public ScreenTest, public ::testing::WithParamInterface<ModuleErrorCase> {
protected:
    // A run directory with the case's module in it as libmodule.so.
    fs::path PlaceModule(HostRun& run) {
        const fs::path module = run.Base() / "libmodule.so";
        if (GetParam().placed == Placed::Fixture) fs::copy_file(FixtureModule(GetParam().fixture), module);
        if (GetParam().placed == Placed::Directory) fs::create_directory(module);
        return module;
    }

    // The box's text on standard error.
    static std::string Expected(const fs::path& module) {
        std::string message = std::string("womp womp: ") + GetParam().message;
        const std::string slot = "{module}";
        if (const std::size_t at = message.find(slot); at != std::string::npos)
            message.replace(at, slot.size(), module.string());
        return message;
    }
};

TEST_P(DevHostModuleError, EndsThroughTheBoxWithExitCodeOne) {
    // No assets: the fixtures log into the working directory.
    HostRun run(GameModule(), Assets::None, Program::DevHost);
    const fs::path module = PlaceModule(run);
    ASSERT_TRUE(run.Start({"--module", module.string()}));
    ASSERT_TRUE(run.FindMessageBox()) << "no \"womp womp\" box; stderr:\n" << run.Stderr();
    EXPECT_NE(run.Stderr().find(Expected(module)), std::string::npos) << "stderr:\n" << run.Stderr();
    EXPECT_TRUE(run.DismissMessageBox());
    EXPECT_EQ(run.WaitExit(), 1);
}

TEST_P(DevHostModuleError, ACountedRunEndsWithTheMessageAndNoBox) {
    HostRun run(GameModule(), Assets::None, Program::DevHost);
    const fs::path module = PlaceModule(run);
    ASSERT_TRUE(run.Start({"--module", module.string(), "--frames", "100"}));
    // Nobody dismisses anything here: the run must end by itself.
    EXPECT_EQ(run.WaitExit(), 1) << "stderr:\n" << run.Stderr();
    EXPECT_NE(run.Stderr().find(Expected(module)), std::string::npos) << "stderr:\n" << run.Stderr();
}

INSTANTIATE_TEST_SUITE_P(
    Modules, DevHostModuleError,
    ::testing::Values(
        ModuleErrorCase{"Missing", Placed::Nothing, nullptr,
                        "game.dll not found: \"{module}\": cannot open shared object file: No such file or "
                        "directory\n"},
        ModuleErrorCase{"Directory", Placed::Directory, nullptr,
                        "game.dll not found: \"{module}\": cannot read file data: Is a directory\n"},
        ModuleErrorCase{"NoInit", Placed::Fixture, "fixture_no_init", "Init function not found in game.dll.\n"},
        // The developers' host adds the exception's type and where the
        // module threw it.
        ModuleErrorCase{"TickThrows", Placed::Fixture, "fixture_tick_throws",
                        "Unhandled error in the game module's tick: std::runtime_error: boom in tick 10\n"
                        "  at tick ("}),
    [](const ::testing::TestParamInfo<ModuleErrorCase>& info) { return std::string(info.param.name); });

// The command line is checked before any window opens.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> args;
    int exit_code;
    const char* out_start;  // standard output begins so ("" : is empty)
    const char* err_start;  // standard error begins so ("" : is empty)
};

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class DevHostCommandLine : public ScreenTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(DevHostCommandLine, AnswersWithoutAWindow) {
    const CommandLineCase& c = GetParam();
    HostRun run(GameModule(), Assets::None, Program::DevHost);
    ASSERT_TRUE(run.Start(c.args));
    EXPECT_EQ(run.WaitExit(10s), c.exit_code);
    EXPECT_TRUE(run.Stdout().starts_with(c.out_start) && (*c.out_start != '\0' || run.Stdout().empty()))
        << "stdout:\n" << run.Stdout();
    EXPECT_TRUE(run.Stderr().starts_with(c.err_start) && (*c.err_start != '\0' || run.Stderr().empty()))
        << "stderr:\n" << run.Stderr();
    if (c.exit_code == 2) {
        EXPECT_NE(run.Stderr().find("\nusage: vostrel-dev [options]\n"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DevHostCommandLine,
    ::testing::Values(
        CommandLineCase{"Help", {"--help"}, 0, "usage: vostrel-dev [options]\n", ""},
        CommandLineCase{"BadValue", {"--frames", "ten"}, 2, "",
                        "vostrel-dev: --frames needs a whole number of frames, 1 or more, not \"ten\"\n"},
        CommandLineCase{"UnknownOption", {"--fullscreen"}, 2, "", "vostrel-dev: unknown option \"--fullscreen\"\n"},
        CommandLineCase{"NoSuchAssetDirectory", {"--assets", "nowhere"}, 2, "",
                        "vostrel-dev: --assets: there is no directory \"nowhere\"\n"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
