// Runs with fixture modules that fail, or stress the host, at run time.
#include <gtest/gtest.h>

#include <fstream>

#include "harness.h"

namespace e2e {
namespace {

std::vector<std::string> TickLog(int ticks) {
    std::vector<std::string> log{"init"};
    for (int i = 1; i <= ticks; ++i) log.push_back("tick " + std::to_string(i));
    return log;
}

// ---- An exception escaping init or tick ends the host through the box.

struct ThrowCase {
    const char* name;
    const char* fixture;
    const char* function;
    const char* what;
    std::vector<std::string> log;  // what the module got to do
};

void PrintTo(const ThrowCase& c, std::ostream* out) { *out << c.name; }

class ModuleException : public ScreenTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ModuleException, StopsWithTheUnhandledErrorMessage) {
    const ThrowCase& c = GetParam();
    HostRun run(FixtureModule(c.fixture), Assets::None);
    ASSERT_TRUE(run.Start());

    ASSERT_TRUE(run.FindMessageBox()) << "no \"womp womp\" box; stderr:\n" << run.Stderr();
    EXPECT_NE(run.Stderr().find(std::string("womp womp: Unhandled error in the game module's ") + c.function + ": " +
                                c.what + "\n"),
              std::string::npos)
        << "stderr:\n" << run.Stderr();
    EXPECT_TRUE(run.DismissMessageBox());
    EXPECT_EQ(run.WaitExit(), 1);
    EXPECT_EQ(OnlyNumber(run.Stdout()), 0UL) << "stdout: [" << run.Stdout() << "]";
    EXPECT_EQ(Lines(run.ReadWorkFile("fixture.log")), c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ModuleException,
    ::testing::Values(ThrowCase{"InInit", "fixture_init_throws", "init", "boom in init", TickLog(0)},
                      ThrowCase{"InTenthTick", "fixture_tick_throws", "tick", "boom in tick 10", TickLog(10)}),
    [](const ::testing::TestParamInfo<ThrowCase>& info) { return std::string(info.param.name); });

// ---- A model file that cannot be loaded is not fatal.

struct ModelFileCase {
    const char* name;
    const char* fixture;
    const char* file;
    const char* content;  // nullptr: the file does not exist
};

void PrintTo(const ModelFileCase& c, std::ostream* out) { *out << c.name; }

class UnloadableModel : public ScreenTest, public ::testing::WithParamInterface<ModelFileCase> {};

TEST_P(UnloadableModel, WarnsNamingTheFileAndKeepsRunning) {
    const ModelFileCase& c = GetParam();
    HostRun run(FixtureModule(c.fixture), Assets::Own);
    if (c.content != nullptr) std::ofstream(run.AssetsDir() / c.file, std::ios::binary) << c.content;
    ASSERT_TRUE(run.Start());
    std::optional<unsigned long> window = run.FindWindow();
    ASSERT_TRUE(window) << run.Stderr();

    // "init done" and then frames: the failed load stopped nothing.
    ASSERT_TRUE(run.WaitForLines("fixture.log", 6)) << run.ReadWorkFile("fixture.log") << "stderr:\n"
                                                    << run.Stderr();
    EXPECT_EQ(Lines(run.ReadWorkFile("fixture.log")).front(), "init done");
    EXPECT_NE(run.Stderr().find(c.file), std::string::npos) << "no warning naming the file; stderr:\n"
                                                            << run.Stderr();

    SendKey(*window, "Escape");
    EXPECT_EQ(run.WaitExit(), 0) << "stderr:\n" << run.Stderr();
    EXPECT_EQ(OnlyNumber(run.Stdout()), 0UL) << "stdout: [" << run.Stdout() << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnloadableModel,
    ::testing::Values(ModelFileCase{"Missing", "fixture_missing_model", "missing.fbx", nullptr},
                      ModelFileCase{"Corrupt", "fixture_corrupt_model", "corrupt.fbx",
                                    "; FBX 7.4.0 project file\nObjects:  {\n\tGeometry: 1, \"Geometry::\", \"Mesh\" "
                                    "{\n\t\tVertices: *9 {\n\t\t\ta: 0,0,0,1,\x01\x02\xff"}),
    [](const ::testing::TestParamInfo<ModelFileCase>& info) { return std::string(info.param.name); });

// ---- One Model more than the buffer holds.

class BufferCapacity : public ScreenTest {};

TEST_F(BufferCapacity, OverflowStopsAtTheNextFrameWithTheCapacityMessage) {
    HostRun run(FixtureModule("fixture_over_capacity"), Assets::Own);
    ASSERT_TRUE(run.Start());

    ASSERT_TRUE(run.FindMessageBox()) << "no \"womp womp\" box; stderr:\n" << run.Stderr();
    EXPECT_NE(run.Stderr().find("womp womp: Could not update buffer \"base\" because it has reached its max "
                                "capacity\nCapacity: 257/256\n"),
              std::string::npos)
        << "stderr:\n" << run.Stderr();
    EXPECT_TRUE(run.DismissMessageBox());
    EXPECT_EQ(run.WaitExit(), 1);
    // Mapping the 257th Model in init passed; the first frame's update stopped
    // the host before any tick.
    EXPECT_EQ(Lines(run.ReadWorkFile("fixture.log")), std::vector<std::string>{"init done"});
}

// ---- A close request while a tick is running.

struct CloseCase {
    const char* name;
    bool (*close)(unsigned long window);
};

bool PressEscape(unsigned long window) {
    SendKey(window, "Escape");
    return true;
}

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class CloseDuringFrame : public ScreenTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseDuringFrame, FinishesTheTickThenUnloadsTheModuleBeforeTheWindowCloses) {
    HostRun run(FixtureModule("fixture_slow_ticks"), Assets::None);
    ASSERT_TRUE(run.Start());
    std::optional<unsigned long> window = run.FindWindow();
    ASSERT_TRUE(window) << run.Stderr();

    // Each tick takes 500 ms; ask to close while one is in progress, and
    // make sure it still was once the request had gone out.
    auto last_line = [&] {
        std::vector<std::string> log = Lines(run.ReadWorkFile("fixture.log"));
        return log.size() >= 4 ? log.back() : std::string();
    };
    ASSERT_TRUE(WaitUntil([&] { return last_line().ends_with(" begin"); }, 15s, 5ms))
        << run.ReadWorkFile("fixture.log");
    const std::string running = last_line();
    ASSERT_TRUE(GetParam().close(*window));
    ASSERT_EQ(last_line(), running) << "the tick had ended before the request went out: it did not land mid-tick";
    const int running_tick = std::stoi(running.substr(5));
    EXPECT_EQ(run.WaitExit(), 0) << "stderr:\n" << run.Stderr();

    std::vector<std::string> log = Lines(run.ReadWorkFile("fixture.log"));
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "init");
    // Every tick that began also ended, and the unloading came last, with
    // the window still open.
    int ticks = 0;
    for (std::size_t i = 1; i + 1 < log.size(); i += 2) {
        ++ticks;
        EXPECT_EQ(log[i], "tick " + std::to_string(ticks) + " begin");
        EXPECT_EQ(log[i + 1], "tick " + std::to_string(ticks) + " end");
    }
    EXPECT_EQ(log.back(), "unloaded, window open after " + std::to_string(ticks) + " ticks")
        << "whole log:\n" << run.ReadWorkFile("fixture.log");
    // The tick the request landed in was the last: no frame began after it.
    EXPECT_EQ(ticks, running_tick) << "whole log:\n" << run.ReadWorkFile("fixture.log");
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseDuringFrame,
                         ::testing::Values(CloseCase{"EscapeKey", PressEscape}, CloseCase{"WindowClose", RequestClose}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// ---- Values the module stored in the scene, when the run ends.

class StoredValues : public ScreenTest {};

// A value the module boxed into a host variable carries the module's code
// (its std::any manager): it has to go while the module is still loaded,
// not when the host's scene is destroyed at exit.
TEST_F(StoredValues, GoWhileTheModuleIsLoadedAndTheHostEndsCleanly) {
    // Assets of its own: the fixture writes its log where the host works.
    HostRun run(FixtureModule("fixture_reload_a"), Assets::Own);
    std::filesystem::copy_file(RepoAssets() / "base.fbx", run.AssetsDir() / "base.fbx");
    ASSERT_TRUE(run.Start());
    std::optional<unsigned long> window = run.FindWindow();
    ASSERT_TRUE(window) << run.Stderr();
    // init stored a string, an int and a float on its frame; each tick
    // stores a bool, a string, a vector and a type of the module's own.
    ASSERT_TRUE(run.WaitForLines("fixture.log", 2)) << run.ReadWorkFile("fixture.log");
    SendKey(*window, "Escape");
    EXPECT_EQ(run.WaitExit(), 0) << "stderr:\n" << run.Stderr();
    EXPECT_EQ(run.Stderr().find("AddressSanitizer"), std::string::npos) << run.Stderr();
}

}  // namespace
}  // namespace e2e
