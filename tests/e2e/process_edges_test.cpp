// The edges of a run as a supervisor, a CI job or the machine meets them:
// stop signals at any moment, a full disk and a missing directory under the
// screenshot, a window destroyed from outside, no asset directory, a buffer
// the machine cannot hold. Each case ends with its exit code and says why on
// standard error; none hangs, none leaves a process or a file of ours behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// What a case does to the running host; false (with a failure recorded)
// when it could not bring the host to the moment the case is about.
using Drive = bool (*)(HostRun& run, int signal);
// What must hold once the host has ended.
using Check = void (*)(const HostRun& run);

std::vector<std::string> Log(const HostRun& run) { return Lines(run.ReadWorkFile("fixture.log")); }

std::string LastLine(const HostRun& run) {
    const std::vector<std::string> log = Log(run);
    return log.empty() ? std::string() : log.back();
}

// ---- Drives

bool EndsByItself(HostRun&, int) { return true; }

// Inside a tick of the slow-ticking fixture, which takes half a second.
bool SignalMidTick(HostRun& run, int signal) {
    if (!run.FindWindow()) {
        ADD_FAILURE() << "no window; stderr:\n" << run.Stderr();
        return false;
    }
    if (!WaitUntil([&] { return Log(run).size() >= 4 && LastLine(run).ends_with(" begin"); }, 15s, 5ms)) {
        ADD_FAILURE() << "no tick began; log:\n" << run.ReadWorkFile("fixture.log");
        return false;
    }
    const std::string tick = LastLine(run);
    run.Signal(signal);
    EXPECT_EQ(LastLine(run), tick) << "the tick had ended before the signal went out";
    return true;
}

// While the "womp womp" box waits for a person who never comes; the host must
// be gone within a second, its box with it.
bool SignalWithTheBoxUp(HostRun& run, int signal) {
    if (!run.FindMessageBox()) {
        ADD_FAILURE() << "no \"womp womp\" box; stderr:\n" << run.Stderr();
        return false;
    }
    run.Signal(signal);
    EXPECT_TRUE(WaitUntil([&] { return !run.Running(); }, 1s, 5ms)) << "still running a second after the signal";
    return true;
}

// While the developers' host, watching, holds a module paused by its error.
bool SignalWhilePaused(HostRun& run, int signal) {
    if (!WaitUntil([&] { return run.Stderr().find("vostrel-dev: the module is paused") != std::string::npos; }, 20s,
                   5ms)) {
        ADD_FAILURE() << "the module was not paused; stderr:\n" << run.Stderr();
        return false;
    }
    run.Signal(signal);
    return true;
}

// While the module's init loads a model that takes seconds to read.
bool SignalDuringTheLoad(HostRun& run, int signal) {
    if (!WaitUntil([&] { return LastLine(run) == "loading"; }, 20s, 5ms)) {
        ADD_FAILURE() << "the load did not begin; stderr:\n" << run.Stderr();
        return false;
    }
    run.Signal(signal);
    EXPECT_EQ(LastLine(run), "loading") << "the load had ended before the signal went out";
    return true;
}

// After a few frames of a counted run far from its end.
bool SignalAfterSomeFrames(HostRun& run, int signal) {
    if (!run.FindWindow() || !WaitUntil([&] { return Log(run).size() >= 4; }, 20s)) {
        ADD_FAILURE() << "no frames; stderr:\n" << run.Stderr();
        return false;
    }
    run.Signal(signal);
    return true;
}

// Another client destroys the window, as a window manager's kill does.
bool DestroyTheWindow(HostRun& run, int) {
    std::optional<unsigned long> window = run.FindWindow();
    if (!window || !WaitUntil([&] { return LastLine(run).ends_with(" begin"); }, 15s, 5ms)) {
        ADD_FAILURE() << "no window or no tick; stderr:\n" << run.Stderr();
        return false;
    }
    return RunCommand({"xdotool", "windowclose", std::to_string(*window)}).exit_code == 0;
}

// ---- Checks

void Nothing(const HostRun&) {}

// Every tick that began ended, and the module went while the window was open.
void ModuleUnloadedAfterItsTick(const HostRun& run) {
    const std::vector<std::string> log = Log(run);
    ASSERT_GE(log.size(), 4u) << run.ReadWorkFile("fixture.log");
    EXPECT_TRUE(log[log.size() - 2].ends_with(" end")) << run.ReadWorkFile("fixture.log");
    EXPECT_TRUE(log.back().starts_with("unloaded, window open after ")) << run.ReadWorkFile("fixture.log");
}

// The load finished, init with it, and no frame was drawn after it.
void InitEndedAndNoFrameFollowed(const HostRun& run) {
    EXPECT_EQ(Log(run), (std::vector<std::string>{"loading", "init done"}));
}

fs::path Screenshot(const HostRun& run) { return run.Base() / "shots" / "last.png"; }

// Nothing at the screenshot's path, nor any temporary beside it.
void NoScreenshotNorTemporary(const HostRun& run) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(Screenshot(run).parent_path(), error))
        ADD_FAILURE() << "left behind: " << entry.path();
    EXPECT_FALSE(error) << error.message();
}

void ScreenshotSaved(const HostRun& run) {
    std::optional<Image> shot = LoadPng(Screenshot(run));
    ASSERT_TRUE(shot) << "no readable PNG at " << Screenshot(run);
    EXPECT_EQ(shot->width, 1280);
    EXPECT_EQ(shot->height, 800);
    EXPECT_EQ(std::distance(fs::directory_iterator(Screenshot(run).parent_path()), fs::directory_iterator()), 1)
        << "a temporary file was left beside the screenshot";
}

// The developer host's copies of the module, in the run's own TMPDIR.
void NoModuleCopies(const HostRun& run) {
    for (const fs::directory_entry& entry : fs::directory_iterator(run.Base() / "tmp"))
        ADD_FAILURE() << "left behind: " << entry.path();
}

// ---- The table

// What a case lays out before the host starts.
enum class Ground {
    Plain,        // a directory for the screenshot
    LargeModel,   // the same, and a model that takes seconds to load
    FullDisk,     // the screenshot's directory is a file system of 64 KiB
    NoDirectory,  // the screenshot's directory does not exist
};

struct EdgeCase {
    const char* name;
    Program program;
    const char* fixture;  // nullptr: the sample game
    Assets assets;
    Ground ground;
    std::vector<std::string> args;  // "SHOT" stands for the screenshot's path
    std::vector<std::pair<std::string, std::string>> env;
    Drive drive;
    int signal;
    int exit_code;
    std::vector<std::string> said;  // standard error holds these, in order
    Check check;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

// A tmpfs of 64 KiB mounted over a directory for the time of a case: a PNG
// of the window (hundreds of KiB) cannot fit.
class FullDisk {
public:
    explicit FullDisk(const fs::path& where) : where_(where) {
        fs::create_directories(where_);
        if (mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=64k") == 0)
            mounted_ = true;
        else
            error_ = std::strerror(errno);
    }
    ~FullDisk() {
        if (mounted_) umount2(where_.c_str(), MNT_DETACH);
    }
    // Why the mount was refused; empty when it is there.
    const std::string& Error() const { return error_; }

private:
    fs::path where_;
    bool mounted_ = false;
    std::string error_;
};

// About 180,000 triangles as text: seconds for the model loader.
void WriteLargeModel(const fs::path& file) {
    std::ofstream model(file);
    constexpr int n = 300;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) model << "v " << i << ' ' << (i * j) % 7 * 0.1 << ' ' << j << '\n';
    for (int i = 0; i < n - 1; ++i)
        for (int j = 0; j < n - 1; ++j) {
            const int a = i * n + j + 1;
            model << "f " << a << ' ' << a + 1 << ' ' << a + n << "\nf " << a + 1 << ' ' << a + n + 1 << ' ' << a + n
                  << '\n';
        }
}

class ProcessEdge : public ScreenTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ProcessEdge, EndsWithItsExitCodeAndSaysWhy) {
    const EdgeCase& c = GetParam();
    HostRun run(c.fixture ? FixtureModule(c.fixture) : GameModule(), c.assets, c.program);
    const fs::path shot_dir = Screenshot(run).parent_path();
    std::optional<FullDisk> full;
    switch (c.ground) {
        case Ground::LargeModel:
            WriteLargeModel(run.AssetsDir() / "large.obj");
            [[fallthrough]];
        case Ground::Plain:
            fs::create_directories(shot_dir);
            break;
        case Ground::FullDisk:
            full.emplace(shot_dir);
            ASSERT_EQ(full->Error(), "") << "a full disk needs a small tmpfs, and mounting one was refused: run "
                                            "the end-to-end tests as root, or in a container allowed to mount";
            break;
        case Ground::NoDirectory:
            break;
    }
    fs::create_directories(run.Base() / "tmp");
    run.SetEnv("TMPDIR", (run.Base() / "tmp").string());
    for (const auto& [name, value] : c.env) run.SetEnv(name, value);
    std::vector<std::string> args = c.args;
    for (std::string& arg : args)
        if (arg == "SHOT") arg = Screenshot(run).string();

    ASSERT_TRUE(run.Start(args));
    ASSERT_TRUE(c.drive(run, c.signal));
    EXPECT_EQ(run.WaitExit(60s), c.exit_code) << "stderr:\n" << run.Stderr();

    const std::string err = run.Stderr();
    std::size_t at = 0;
    for (const std::string& part : c.said) {
        at = err.find(part, at);
        ASSERT_NE(at, std::string::npos) << "no \"" << part << "\" (in order); stderr:\n" << err;
    }
    EXPECT_EQ(err.find("X Error"), std::string::npos) << err;
    EXPECT_FALSE(run.AnyProcessLeft()) << "a process of the run is still there";
    c.check(run);
}

const std::string MaxInt = std::to_string(INT_MAX);

INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessEdge,
    ::testing::Values(
        // Stop signals in the frame loop end it as a close request does.
        EdgeCase{"SigtermMidTick", Program::Host, "fixture_slow_ticks", Assets::None, Ground::Plain, {}, {},
                 SignalMidTick, SIGTERM, 143,
                 {"Stopped by SIGTERM: the module was unloaded and the window closed\n"},
                 ModuleUnloadedAfterItsTick},
        EdgeCase{"SigintMidTick", Program::Host, "fixture_slow_ticks", Assets::None, Ground::Plain, {}, {},
                 SignalMidTick, SIGINT, 130, {"Stopped by SIGINT"}, ModuleUnloadedAfterItsTick},
        EdgeCase{"SighupMidTick", Program::Host, "fixture_slow_ticks", Assets::None, Ground::Plain, {}, {},
                 SignalMidTick, SIGHUP, 129, {"Stopped by SIGHUP"}, ModuleUnloadedAfterItsTick},
        // The box's own process goes with the host; the exit is the error's.
        EdgeCase{"SigtermWithTheBoxUp", Program::Host, "fixture_init_throws", Assets::None, Ground::Plain, {}, {},
                 SignalWithTheBoxUp, SIGTERM, 1,
                 {"womp womp: Unhandled error in the game module's init: boom in init\n"}, Nothing},
        EdgeCase{"SighupWithTheBoxUp", Program::Host, "fixture_tick_throws", Assets::None, Ground::Plain, {}, {},
                 SignalWithTheBoxUp, SIGHUP, 1,
                 {"womp womp: Unhandled error in the game module's tick: boom in tick 10\n"}, Nothing},
        // A model load in progress finishes; no frame follows it.
        EdgeCase{"SigtermDuringAModelLoad", Program::Host, "fixture_large_model", Assets::Own, Ground::LargeModel,
                 {}, {}, SignalDuringTheLoad, SIGTERM, 143, {"Stopped by SIGTERM"}, InitEndedAndNoFrameFollowed},
        // The module's private copies go too.
        EdgeCase{"SighupWhileWatching", Program::DevHost, "fixture_slow_ticks", Assets::None, Ground::Plain,
                 {"--watch"}, {}, SignalMidTick, SIGHUP, 129,
                 {"vostrel-dev: watching \"", "Stopped by SIGHUP"}, NoModuleCopies},
        // Watching, a module's exception pauses it; a condition the host
        // detects is fatal still.
        EdgeCase{"SigtermWithTheBoxUpWhileWatching", Program::DevHost, "fixture_over_capacity", Assets::None,
                 Ground::Plain, {"--watch"}, {}, SignalWithTheBoxUp, SIGTERM, 1,
                 {"womp womp: Could not update buffer \"base\" because it has reached its max capacity"},
                 NoModuleCopies},
        EdgeCase{"SigtermWhilePausedByAnErrorWhileWatching", Program::DevHost, "fixture_init_throws", Assets::None,
                 Ground::Plain, {"--watch"}, {}, SignalWhilePaused, SIGTERM, 143,
                 {"vostrel-dev: Unhandled error in the game module's init: std::runtime_error: boom in init\n"
                  "  at init (",
                  "throwing.cpp:", "vostrel-dev: the module is paused and the scene stays as it is",
                  "Stopped by SIGTERM"},
                 NoModuleCopies},
        // A counted run stopped early has not drawn the frame asked for.
        EdgeCase{"SigtermInACountedRun", Program::DevHost, "fixture_delta_log", Assets::None, Ground::Plain,
                 {"--frames", "100000", "--screenshot", "SHOT"}, {}, SignalAfterSomeFrames, SIGTERM, 143,
                 {"Stopped by SIGTERM", "vostrel-dev: the run was stopped by SIGTERM after ",
                  " of 100000 frames: no screenshot written to \""},
                 NoScreenshotNorTemporary},
        // Without a count every frame is the last so far: it is saved.
        EdgeCase{"SigtermInAnOpenRun", Program::DevHost, "fixture_delta_log", Assets::None, Ground::Plain,
                 {"--screenshot", "SHOT"}, {}, SignalAfterSomeFrames, SIGTERM, 143, {"Stopped by SIGTERM"},
                 ScreenshotSaved},
        // Files are written whole or not at all, and a failure says why.
        EdgeCase{"FullDisk", Program::DevHost, nullptr, Assets::RepoLink, Ground::FullDisk,
                 {"--frames", "2", "--screenshot", "SHOT"}, {}, EndsByItself, 0, 1,
                 {"vostrel-dev: could not write the screenshot \"", "\": No space left on device\n"},
                 NoScreenshotNorTemporary},
        EdgeCase{"MissingDirectory", Program::DevHost, nullptr, Assets::RepoLink, Ground::NoDirectory,
                 {"--frames", "2", "--screenshot", "SHOT"}, {}, EndsByItself, 0, 1,
                 {"vostrel-dev: could not write the screenshot \"", "\": No such file or directory\n"}, Nothing},
        // A destroyed window is a close request, not an X error.
        EdgeCase{"WindowDestroyed", Program::Host, "fixture_slow_ticks", Assets::None, Ground::Plain, {}, {},
                 DestroyTheWindow, 0, 0, {}, ModuleUnloadedAfterItsTick},
        // Start-up goes on without an asset directory, and says so.
        EdgeCase{"NoAssetDirectory", Program::DevHost, "fixture_delta_log", Assets::None, Ground::Plain,
                 {"--frames", "2"}, {}, EndsByItself, 0, 0,
                 {"No \"assets\" directory in \"", "\" or up to three levels above it: files are read from \""},
                 Nothing},
        // A capacity past the machine's memory is refused before anything is
        // allocated, naming the buffer, the capacity and the memory.
        EdgeCase{"CapacityBeyondTheMachine", Program::DevHost, "fixture_buffer_capacity", Assets::None,
                 Ground::Plain, {"--frames", "2"}, {{"FIXTURE_CAPACITY", MaxInt}}, EndsByItself, 0, 1,
                 {"womp womp: Could not create buffer \"crowd\" with a capacity of " + MaxInt +
                  ": it would need 176.0 GiB of memory, more than the "},
                 Nothing}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
