// vostrel-dev --watch as a module developer meets it: the module file beside
// the host is replaced by a rebuild while the window is open. The fixture's
// builds pan the camera on the frame "rig": build A to the right (the
// picture moves left), build B to the left. Both store values of several
// kinds into the rig's variables every tick; B's reload() reads back what the
// earlier build stored and logs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr Rect ObjectBand{0, 340, 1280, 620};  // the model's objects: a horizontal signature
constexpr Rect Sky{0, 60, 1280, 300};
// Pixels the picture moves between two shots of a panning camera: 60 to 140
// seen (0.6 units a second, shots about half a second apart); a still one
// gives 0.
constexpr int Panned = 15;
constexpr const char* Loaded = "vostrel-dev: loaded a new build of ";
constexpr const char* NotLoaded = "was not loaded, the running one stays: ";

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

// Whether `line` is what B's reload logs when it found, on A's frame `rig`,
// every value the A before it stored, all made at the same tick.
bool FoundAllOfA(const std::string& line, const std::string& rig) {
    const std::string head = "reload B rig " + rig + " ticks ";
    if (!line.starts_with(head)) return false;
    const std::string ticks = line.substr(head.size(), line.find(' ', head.size()) - head.size());
    return !ticks.empty() && ticks.find_first_not_of("0123456789") == std::string::npos &&
           line == head + ticks + " origin \"stored by init of build A\" label \"build A, tick " + ticks +
                       "\" note A:" + ticks + " trail 3 panning 1 seconds above 0";
}

class Watch : public ScreenTest {
protected:
    // Build A as libgame.so beside vostrel-dev, the sample's model in assets.
    void StartA() {
        run_ = std::make_unique<HostRun>(FixtureModule("fixture_reload_a"), Assets::Own, Program::DevHost);
        fs::copy_file(RepoAssets() / "base.fbx", run_->AssetsDir() / "base.fbx");
        ASSERT_TRUE(run_->Start({"--watch"}));
        std::optional<unsigned long> window = run_->FindWindow();
        ASSERT_TRUE(window) << run_->Stderr();
        window_ = *window;
        ASSERT_TRUE(WaitForLog("first tick A")) << run_->ReadWorkFile("fixture.log") << run_->Stderr();
        const std::vector<std::string> init = Matching(Log(), "init A rig ");
        ASSERT_EQ(init.size(), 1u) << run_->ReadWorkFile("fixture.log");
        rig_ = init.front().substr(std::string("init A rig ").size());
        // The first frames are drawn with the host's default camera, inside
        // the model; the rig's view has the sky on top.
        ASSERT_TRUE(WaitUntil(
            [&] {
                const RegionStats sky = Region(Shot("start"), Sky);
                return sky.mean > 150 && sky.stddev < 20 && sky.blue > sky.red + 10;
            },
            40s, 0ms))
            << "the rig's view never showed";
    }

    fs::path Module() const { return run_->ExeDir() / "libgame.so"; }

    // Replaces the module file at once, as a linker that writes elsewhere
    // and renames does.
    void Replace(const std::string& bytes) {
        const fs::path part = run_->ExeDir() / "libgame.so.part";
        std::ofstream(part, std::ios::binary) << bytes;
        fs::rename(part, Module());
    }

    std::vector<std::string> Log() const { return Lines(run_->ReadWorkFile("fixture.log")); }
    std::vector<std::string> Err() const { return Lines(run_->Stderr()); }

    bool WaitForLog(const std::string& line, Millis timeout = 20s) {
        return WaitUntil([&] { return !Matching(Log(), line).empty() || !run_->Running(); }, timeout) &&
               !Matching(Log(), line).empty();
    }

    // Waits until standard error holds `count` lines containing `part`.
    bool WaitForErr(const std::string& part, std::size_t count, Millis timeout = 20s) {
        WaitUntil([&] { return Matching(Err(), part).size() >= count || !run_->Running(); }, timeout, 5ms);
        return Matching(Err(), part).size() >= count;
    }

    Image Shot(const std::string& name) {
        std::string file = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        file += "-" + name + ".png";
        for (char& c : file)
            if (c == '/') c = '_';
        std::optional<Image> image = Screenshot(window_, ShotsDir() / file);
        EXPECT_TRUE(image) << "no screenshot " << name;
        return image.value_or(Image{});
    }

    // How far the picture moved between two shots a moment apart: positive
    // when it moved left (build A pans right), negative when it moved right.
    // On a busy machine frames come slowly and a shot 300 ms on may show
    // little travel, so later shots are taken until the travel is plain or
    // about two seconds have passed; a still camera shows 0 however long.
    int Pan(const std::string& name) {
        const std::vector<double> before = ColumnProfile(Shot(name + "-1"), ObjectBand);
        int shift = 0;
        for (int shot = 2; shot <= 7; ++shot) {
            std::this_thread::sleep_for(300ms);
            shift = BestShift(before, ColumnProfile(Shot(name + "-" + std::to_string(shot)), ObjectBand), 200);
            if (std::abs(shift) > Panned) break;
        }
        return shift;
    }

    void CloseAndExpectCleanExit() {
        SendKey(window_, "Escape");
        EXPECT_EQ(run_->WaitExit(60s), 0) << "stderr:\n" << run_->Stderr();
        EXPECT_EQ(OnlyNumber(run_->Stdout()), 0UL) << "stdout: [" << run_->Stdout() << "]";
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
            EXPECT_EQ(run_->Stderr().find(report), std::string::npos) << run_->Stderr();
    }

    std::unique_ptr<HostRun> run_;
    unsigned long window_ = 0;
    std::string rig_;  // the id of the frame build A made
};

// The whole story: A runs; a B written all but its end is refused; B, once complete,
// takes over the scene A made, and its reload() ran once.
TEST_F(Watch, ACompleteNewBuildTakesOverTheRunningScene) {
    ASSERT_NO_FATAL_FAILURE(StartA());
    EXPECT_GT(Pan("A"), Panned) << "build A does not pan the camera right";

    // The linker has written all of B but its last section header, and
    // stopped a while.
    const std::string b = Bytes(FixtureModule("fixture_reload_b"));
    const std::size_t part = b.size() - 64;
    std::ofstream(Module(), std::ios::binary | std::ios::trunc).write(b.data(), part);
    ASSERT_TRUE(WaitForErr(NotLoaded, 1)) << run_->Stderr();
    EXPECT_EQ(Matching(Err(), NotLoaded).front(),
              "vostrel-dev: the new build of \"" + Module().string() + "\" was not loaded, the running one stays: " +
                  "it is incomplete: its section table ends at byte " + std::to_string(b.size()) +
                  ", past the end of the file (" + std::to_string(part) + " bytes)");
    EXPECT_GT(Pan("A-still"), Panned) << "build A stopped panning after the incomplete file";

    // It finishes the same file.
    std::ofstream(Module(), std::ios::binary | std::ios::app).write(b.data() + part, b.size() - part);
    // How soon is the benchmark's to say (bench/reload_sample.cpp) and the
    // watch's timing its unit test's: a wall-clock bound here would fail on
    // a busy machine, not on a slow reload.
    const auto complete = Clock::now();
    ASSERT_TRUE(WaitForErr(Loaded, 1)) << run_->Stderr();
    RecordProperty("reload_ms", std::to_string(std::chrono::duration_cast<Millis>(Clock::now() - complete).count()));
    EXPECT_LT(Pan("B"), -Panned) << "the picture does not show build B's pan";

    // B's reload ran once, before its first tick, and found the frame and
    // every value A stored.
    ASSERT_TRUE(WaitForLog("first tick B"));
    std::this_thread::sleep_for(300ms);
    const std::vector<std::string> log = Log();
    const std::vector<std::string> reloads = Matching(log, "reload ");
    ASSERT_EQ(reloads.size(), 1u) << run_->ReadWorkFile("fixture.log");
    EXPECT_TRUE(FoundAllOfA(reloads.front(), rig_)) << reloads.front();
    EXPECT_EQ(std::find(log.begin(), log.end(), reloads.front()) + 1,
              std::find(log.begin(), log.end(), "first tick B"))
        << run_->ReadWorkFile("fixture.log");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("init "); }), 1)
        << "init ran again";
    EXPECT_EQ(Matching(Err(), NotLoaded).size(), 1u) << run_->Stderr();

    CloseAndExpectCleanExit();
}

// ---- Builds that cannot be loaded are reported in one line and ignored;
// the next good build loads.

struct BadBuild {
    const char* name;
    const char* fixture;  // nullptr: `text` is the file
    const char* text;
    const char* reason;
};

void PrintTo(const BadBuild& c, std::ostream* out) { *out << c.name; }

class WatchBadBuild : public Watch, public ::testing::WithParamInterface<BadBuild> {};

TEST_P(WatchBadBuild, IsReportedAndTheRunningBuildStays) {
    const BadBuild& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartA());
    Replace(c.fixture != nullptr ? Bytes(FixtureModule(c.fixture)) : std::string(c.text));

    ASSERT_TRUE(WaitForErr(NotLoaded, 1)) << run_->Stderr();
    EXPECT_EQ(Matching(Err(), NotLoaded).front(), "vostrel-dev: the new build of \"" + Module().string() +
                                                      "\" was not loaded, the running one stays: " + c.reason);
    EXPECT_GT(Pan("A-after"), Panned) << "build A stopped panning";
    EXPECT_EQ(Matching(Err(), NotLoaded).size(), 1u) << "reported more than once:\n" << run_->Stderr();
    EXPECT_TRUE(Matching(Err(), Loaded).empty()) << run_->Stderr();
    // None of the refused build's exports ran (the fixtures with
    // registration exports log their calls).
    EXPECT_EQ(Log(), (std::vector<std::string>{"init A rig " + rig_, "first tick A"}));

    Replace(Bytes(FixtureModule("fixture_reload_b")));
    ASSERT_TRUE(WaitForErr(Loaded, 1)) << run_->Stderr();
    ASSERT_TRUE(WaitForLog("first tick B"));
    EXPECT_EQ(Matching(Log(), "reload B rig " + rig_ + " ").size(), 1u) << run_->ReadWorkFile("fixture.log");
    CloseAndExpectCleanExit();
}

INSTANTIATE_TEST_SUITE_P(
    Builds, WatchBadBuild,
    ::testing::Values(
        BadBuild{"NotALibrary", nullptr, "not a library\n", "it is not a shared library (no ELF header)"},
        BadBuild{"MissingExport", "fixture_no_tick", nullptr, "it has no export \"tick\""},
        BadBuild{"UnresolvedSymbol", "fixture_unresolved", nullptr,
                 "the loader failed: undefined symbol: vostrel_fixture_missing"},
        BadBuild{"UniqueSymbol", "fixture_gnu_unique", nullptr,
                 "it exports the STB_GNU_UNIQUE symbol \"_ZZ9TickCountvE5count\", which the loader would bind to "
                 "the first build's copy (compile with -fno-gnu-unique, or hide the symbol)"},
        // Global objects that fail while the build is loaded: they are built
        // apart first, and the running host never maps the build.
        BadBuild{"GlobalConstructorThrows", "fixture_load_throws", nullptr,
                 "unhandled error while loading it: boom while loading"},
        BadBuild{"HandleAtNamespaceScope", "fixture_early_handle", nullptr,
                 "unhandled error while loading it: bridge entry \"Instance.New\" called while the module was being "
                 "loaded, before the host registered its entries; a global object must not call the host: make it "
                 "in init() instead"},
        BadBuild{"GlobalConstructorAborts", "fixture_load_aborts", nullptr,
                 "loading it ended its trial process with signal 6 (Aborted)"}),
    [](const ::testing::TestParamInfo<BadBuild>& info) { return std::string(info.param.name); });

// ---- An exception out of the watched module pauses it: the message names
// the function, the error's type and the module's line it came from; the
// window stays and shows the scene, still, with no module code running; the
// next good build takes over the state the earlier ones left.

// The line of the builds' source holding "site: <name>", as file:line.
std::string Site(const std::string& name) {
    std::ifstream source(VOSTREL_E2E_RELOAD_SOURCE);
    std::string line;
    for (int number = 1; std::getline(source, line); ++number)
        if (line.ends_with("// site: " + name)) return std::string(VOSTREL_E2E_RELOAD_SOURCE) + ":" + std::to_string(number);
    ADD_FAILURE() << "no site " << name;
    return "?";
}

struct ModuleError {
    const char* name;
    const char* fixture;
    const char* function;  // the export it escaped
    const char* error;     // its type and text
    const char* site;      // where in the source it was thrown
};

void PrintTo(const ModuleError& c, std::ostream* out) { *out << c.name; }

class WatchModuleError : public Watch, public ::testing::WithParamInterface<ModuleError> {};

TEST_P(WatchModuleError, PausesTheModuleAndTheNextBuildTakesOver) {
    const ModuleError& c = GetParam();
    constexpr const char* Paused = "vostrel-dev: the module is paused";
    ASSERT_NO_FATAL_FAILURE(StartA());
    Replace(Bytes(FixtureModule(c.fixture)));

    ASSERT_TRUE(WaitForErr(Paused, 1)) << run_->Stderr();
    const std::vector<std::string> err = Err();
    const std::string said = std::string("vostrel-dev: Unhandled error in the game module's ") + c.function + ": " + c.error;
    const auto first = std::find(err.begin(), err.end(), said);
    ASSERT_NE(first, err.end()) << run_->Stderr();
    // The frames, up to the line that says the module is paused; one is the
    // export's own, at the line that threw.
    const auto paused = std::find_if(first, err.end(), [&](const std::string& l) { return l.starts_with(Paused); });
    ASSERT_NE(paused, err.end());
    EXPECT_EQ(*paused, std::string(Paused) + " and the scene stays as it is; the next build of \"" +
                           Module().string() + "\" takes over");
    EXPECT_TRUE(std::all_of(first + 1, paused, [](const std::string& l) { return l.starts_with("  at "); }))
        << run_->Stderr();
    EXPECT_NE(std::find(first + 1, paused, std::string("  at ") + c.function + " (" + Site(c.site) + ")"), paused)
        << run_->Stderr();
    EXPECT_EQ(Matching(err, "Unhandled error").size(), 1u) << "said more than once:\n" << run_->Stderr();

    // No box; the window stays, the scene drawn in it, and nothing moves:
    // no code of the module runs.
    EXPECT_FALSE(run_->FindMessageBox(500ms)) << "a \"womp womp\" box came up";
    ASSERT_TRUE(run_->Running()) << run_->Stderr();
    const RegionStats sky = Region(Shot("paused"), Sky);
    EXPECT_TRUE(sky.mean > 150 && sky.stddev < 20 && sky.blue > sky.red + 10) << "the rig's view is gone";
    EXPECT_GT(Region(Shot("paused-objects"), ObjectBand).stddev, 10) << "no scene in the window";
    EXPECT_LE(std::abs(Pan("paused")), 2) << "the camera moved while the module was paused";

    // The next good build takes over: its reload finds every value A
    // stored, and it pans.
    Replace(Bytes(FixtureModule("fixture_reload_b")));
    ASSERT_TRUE(WaitForLog("first tick B")) << run_->Stderr();
    const std::vector<std::string> reloads = Matching(Log(), "reload B ");
    ASSERT_EQ(reloads.size(), 1u) << run_->ReadWorkFile("fixture.log");
    EXPECT_TRUE(FoundAllOfA(reloads.front(), rig_)) << reloads.front();
    EXPECT_LT(Pan("B"), -Panned) << "the picture does not show build B's pan";
    EXPECT_EQ(Matching(Err(), Loaded).size(), 2u) << run_->Stderr();
    CloseAndExpectCleanExit();
}

INSTANTIATE_TEST_SUITE_P(
    Errors, WatchModuleError,
    ::testing::Values(ModuleError{"InReload", "fixture_reload_throws", "reload", "std::runtime_error: boom in reload",
                                  "reload throws"},
                      ModuleError{"InTick", "fixture_reload_tick_throws", "tick", "std::invalid_argument: stoi",
                                  "tick throws"}),
    [](const ::testing::TestParamInfo<ModuleError>& info) { return std::string(info.param.name); });

// Fifty rebuilds, B and A by turns, while every tick boxes values of several
// kinds (int, float, bool, string, float list, a struct of the module's own)
// over the ones the build before boxed. Old builds stay loaded: nothing
// dangles, which the sanitizer build of this test checks.
TEST_F(Watch, FiftyReloadsLeaveNothingDangling) {
    ASSERT_NO_FATAL_FAILURE(StartA());
    const std::string a = Bytes(FixtureModule("fixture_reload_a"));
    const std::string b = Bytes(FixtureModule("fixture_reload_b"));
    constexpr int Reloads = 50;
    for (int i = 1; i <= Reloads; ++i) {
        const char* build = i % 2 == 1 ? "B" : "A";
        Replace(i % 2 == 1 ? b : a);
        ASSERT_TRUE(WaitForErr(Loaded, i)) << "reload " << i << " did not happen; stderr:\n" << run_->Stderr();
        // Its first tick has stored its own values before the next build comes.
        const std::size_t loads = i % 2 == 1 ? (i + 1) / 2 : 1 + i / 2;  // A also ran first
        ASSERT_TRUE(WaitUntil(
            [&] { return Matching(Log(), std::string("first tick ") + build).size() == loads; }, 20s))
            << "no tick of reload " << i << "\n" << run_->ReadWorkFile("fixture.log");
    }
    // Every B found what the A before it stored, on A's frame.
    const std::vector<std::string> reloads = Matching(Log(), "reload ");
    EXPECT_EQ(reloads.size(), static_cast<std::size_t>(Reloads / 2));
    for (const std::string& line : reloads) EXPECT_TRUE(FoundAllOfA(line, rig_)) << line;
    EXPECT_TRUE(Matching(Err(), NotLoaded).empty()) << run_->Stderr();
    CloseAndExpectCleanExit();
}

}  // namespace
}  // namespace e2e
