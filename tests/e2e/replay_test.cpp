// Recorded runs of vostrel-dev as a module's author and CI meet them: a
// play-through driven with xdotool is recorded, replayed runs go through
// the same states (the module's log line for line, its pictures bit for
// bit), a module changed by one colour fails the comparison with a golden
// picture, and recordings that cannot be replayed are refused with the
// reason. The module logs everything it reads (tests/fixtures/input_log.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "RecordingFile.h"
#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// The frames a recording holds, 0 when it is no good recording.
int FramesIn(const fs::path& recording) {
    const auto opened = Dev::RecordingFile::Open(Bytes(recording));
    EXPECT_EQ(opened.error, "") << recording;
    return static_cast<int>(opened.header.frames);
}

// The pixels of a PNG; empty when there is none.
std::vector<unsigned char> Pixels(const fs::path& png) {
    std::optional<Image> image = LoadPng(png);
    EXPECT_TRUE(image) << "no picture " << png;
    return image ? image->rgb : std::vector<unsigned char>{};
}

struct Replayed {
    int exit_code = -1;
    std::string log;  // the module's
    std::string stderr_;
    fs::path base;    // its pictures, kept after the run
};

// One replay of `recording` with `module` on its own; `args` are added. It
// starts in its run's base, so the pictures it is asked for by name, and
// those --compare writes, land there; they are kept in the shots directory
// under the test's name and `label`.
Replayed Replay(const fs::path& module, const fs::path& recording, const std::string& label,
                const std::vector<std::string>& args = {}) {
    HostRun run(module, Assets::None, Program::DevHost);
    std::vector<std::string> line{"--replay", recording.string()};
    line.insert(line.end(), args.begin(), args.end());
    Replayed replayed;
    if (!run.Start(line, run.Base())) return replayed;
    replayed.exit_code = run.WaitExit(90s);
    // Started in its base, which has no assets: the module logs there.
    replayed.log = Bytes(run.Base() / "fixture.log");
    replayed.stderr_ = run.Stderr();
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : test)
        if (c == '/') c = '-';
    replayed.base = ShotsDir() / ("replay-" + test + "-" + label);
    fs::remove_all(replayed.base);
    fs::create_directories(replayed.base);
    for (const fs::directory_entry& file : fs::directory_iterator(run.Base()))
        if (file.path().extension() == ".png") fs::copy_file(file.path(), replayed.base / file.path().filename());
    return replayed;
}

// The characters a log says the module read, in order, over all its lines.
std::string Typed(const std::string& log) {
    std::string typed;
    for (const std::string& line : Lines(log)) {
        const std::size_t from = line.find(" chars"), to = line.find(" buttons");
        if (from != std::string::npos && to != std::string::npos) typed += line.substr(from + 6, to - from - 6);
    }
    return typed;
}

class Recorded : public ScreenTest {};

// A person plays: the pointer over the window, keys typed and held, buttons,
// the wheel, the pointer captured and moved, then hidden; Escape ends it.
// Two replays log what the recorded run logged, line for line (frame
// numbers, frame times, every key, queue, button, pointer and wheel value,
// the cursor, the window, the random draws), and draw the same frames.
TEST_F(Recorded, APlayThroughReplaysAsItWasPlayed) {
    HostRun live(FixtureModule("fixture_input_log"), Assets::None, Program::DevHost);
    const fs::path recording = live.Base() / "play.rec";
    const fs::path liveLast = live.Base() / "live-last.png";
    ASSERT_TRUE(live.Start({"--record", recording.string(), "--screenshot", liveLast.string()}));
    std::optional<unsigned long> window = live.FindWindow();
    ASSERT_TRUE(window) << live.Stderr();
    const std::string id = std::to_string(*window);
    auto settle = [] { std::this_thread::sleep_for(80ms); };
    RunCommand({"xdotool", "mousemove", "--window", id, "300", "200"});
    settle();
    for (const char* key : {"a", "b", "1", "space"}) {
        SendKey(*window, key);
        settle();
    }
    SendKeyDown(*window, "w");
    std::this_thread::sleep_for(300ms);
    SendKeyUp(*window, "w");
    RunCommand({"xdotool", "mousedown", "1"});
    RunCommand({"xdotool", "mousemove", "--window", id, "500", "420"});
    settle();
    RunCommand({"xdotool", "mouseup", "1"});
    RunCommand({"xdotool", "click", "--repeat", "3", "--delay", "40", "4"});
    Click(*window, 3);
    settle();
    SendKey(*window, "c");  // captured: travel comes as relative motion
    settle();
    MouseMoveRelative(40, -25);
    settle();
    MouseMoveRelative(-15, 10);
    settle();
    SendKey(*window, "c");
    settle();
    SendKey(*window, "h");
    settle();
    WaitUntil(
        [&] {
            SendKey(*window, "Escape");
            return WaitUntil([&] { return !live.Running(); }, 1s);
        },
        15s, 0ms);
    ASSERT_EQ(live.WaitExit(), 0) << live.Stderr();
    const std::string liveLog = live.ReadWorkFile("fixture.log");
    fs::create_directories(ShotsDir());
    fs::copy_file(liveLast, ShotsDir() / "replay-live-last.png", fs::copy_options::overwrite_existing);

    const int frames = FramesIn(recording);
    ASSERT_GT(frames, 10);
    EXPECT_NE(live.Stderr().find("vostrel-dev: recorded " + std::to_string(frames) + " frames into \"" +
                                 recording.string() + "\"\n"),
              std::string::npos)
        << live.Stderr();
    // The play reached the module: every character typed, in order (keys
    // pressed in one frame share a line), W pressed, both buttons, the wheel,
    // the captured pointer's travel and the hidden cursor show in its log.
    EXPECT_EQ(Typed(liveLog), " 97 98 49 32 119 99 99 104") << liveLog;
    for (const char* seen : {" 87p", "buttons dp- ", "buttons --- dp- "})
        EXPECT_NE(liveLog.find(seen), std::string::npos) << "the play did not show \"" << seen << "\":\n" << liveLog;
    EXPECT_TRUE(std::regex_search(liveLog, std::regex(" wheel 0 [1-9]"))) << liveLog;
    EXPECT_TRUE(std::regex_search(liveLog, std::regex(" delta -?[1-9][0-9]* -?[0-9]+ wheel 0 0 hidden yes")))
        << "no travel of the captured pointer:\n" << liveLog;

    const int third = frames / 3, twoThirds = 2 * frames / 3;
    int replays = 0;
    auto replay = [&] {
        return Replay(FixtureModule("fixture_input_log"), recording, "run" + std::to_string(++replays),
                      {"--screenshot-at", std::to_string(third) + ":third.png", "--screenshot-at",
                       std::to_string(twoThirds) + ":two-thirds.png", "--screenshot", "last.png"});
    };
    const Replayed first = replay(), second = replay();
    for (const Replayed* r : {&first, &second}) {
        ASSERT_EQ(r->exit_code, 0) << r->stderr_;
        EXPECT_EQ(r->log, liveLog) << "a replay took the module through other states";
    }
    for (const char* shot : {"third.png", "two-thirds.png", "last.png"}) {
        SCOPED_TRACE(shot);
        const std::vector<unsigned char> a = Pixels(first.base / shot), b = Pixels(second.base / shot);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << "two replays drew different pictures";
    }
    EXPECT_TRUE(Pixels(first.base / "last.png") == Pixels(liveLast)) << "the replay's last frame is not the live one";
    EXPECT_FALSE(Pixels(first.base / "third.png") == Pixels(first.base / "last.png")) << "the play changed nothing";
}

// A run that ended in a module error is recorded up to it, and its replay
// ends in the same error at the same frame.
TEST_F(Recorded, ARunEndedByAnErrorReplaysToTheSameError) {
    HostRun live(FixtureModule("fixture_tick_throws"), Assets::None, Program::DevHost);
    const fs::path recording = live.Base() / "crash.rec";
    ASSERT_TRUE(live.Start({"--record", recording.string(), "--frames", "100"}));
    ASSERT_EQ(live.WaitExit(60s), 1) << live.Stderr();
    const std::string error =
        "womp womp: Unhandled error in the game module's tick: std::runtime_error: boom in tick 10\n";
    EXPECT_NE(live.Stderr().find(error), std::string::npos) << live.Stderr();
    EXPECT_EQ(FramesIn(recording), 10);

    const Replayed replayed = Replay(FixtureModule("fixture_tick_throws"), recording, "crash");
    EXPECT_EQ(replayed.exit_code, 1);
    EXPECT_NE(replayed.stderr_.find(error), std::string::npos) << replayed.stderr_;
}

// A recording that could not be written is said before the play it would
// lose, with exit code 1 and no window.
TEST_F(Recorded, ARecordingThatCannotBeWrittenIsSaidBeforeThePlay) {
    HostRun run(FixtureModule("fixture_input_log"), Assets::None, Program::DevHost);
    const fs::path recording = run.Base() / "no-such-directory" / "play.rec";
    ASSERT_TRUE(run.Start({"--record", recording.string()}));
    EXPECT_EQ(run.WaitExit(10s), 1);
    EXPECT_EQ(run.Stderr(), "vostrel-dev: cannot record into \"" + recording.string() +
                                "\": No such file or directory\n");
    EXPECT_EQ(run.ReadWorkFile("fixture.log"), "") << "the module ran";
}

// The golden picture is the last frame of a short recorded run; its replay
// matches it, and the same module with one colour changed does not, unless
// the tolerance covers the change (the mark's red: 200, then 230). One
// recording serves every case.
struct CompareCase {
    const char* name;
    const char* module;
    const char* tolerance;  // nullptr: the default
    int exit_code;
    const char* says;
};

const CompareCase CompareCases[] = {
    {"Unchanged", "fixture_input_log", nullptr, 0, "the last frame matches \""},
    {"OneColourChanged", "fixture_input_log_recoloured", nullptr, 1,
     "1600 pixels (0.156 %) off by more than 8 in a colour, by up to 30; the last frame is in "},
    {"JustOutsideTheTolerance", "fixture_input_log_recoloured", "29", 1,
     "off by more than 29 in a colour, by up to 30"},
    {"WithinTheTolerance", "fixture_input_log_recoloured", "30", 0, "(no colour off by more than 30; at most 30)"},
};

TEST_F(Recorded, TheLastFrameAgainstTheGoldenPicture) {
    HostRun live(FixtureModule("fixture_input_log"), Assets::None, Program::DevHost);
    const fs::path recording = live.Base() / "short.rec", golden = live.Base() / "golden.png";
    ASSERT_TRUE(live.Start({"--record", recording.string(), "--frames", "12", "--screenshot", golden.string()}));
    ASSERT_EQ(live.WaitExit(60s), 0) << live.Stderr();

    for (const CompareCase& c : CompareCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--compare", golden.string()};
        if (c.tolerance) args.insert(args.end(), {"--tolerance", c.tolerance});
        const Replayed replayed = Replay(FixtureModule(c.module), recording, c.name, args);
        EXPECT_EQ(replayed.exit_code, c.exit_code) << replayed.stderr_;
        EXPECT_NE(replayed.stderr_.find(c.says), std::string::npos) << replayed.stderr_;
        const fs::path difference = replayed.base / "golden-diff.png", frame = replayed.base / "golden-actual.png";
        if (c.exit_code == 0) {
            EXPECT_FALSE(fs::exists(difference));
            EXPECT_FALSE(fs::exists(frame));
            continue;
        }
        // The frame is there to look at, and the difference shows the mark alone.
        EXPECT_TRUE(Pixels(frame) != Pixels(golden));
        std::optional<Image> diff = LoadPng(difference);
        ASSERT_TRUE(diff) << replayed.stderr_;
        long red = 0;
        for (std::size_t i = 0; i < diff->rgb.size(); i += 3)
            if (diff->rgb[i] > 128 && diff->rgb[i + 1] == 0 && diff->rgb[i + 2] == 0) ++red;
        EXPECT_EQ(red, 40 * 40) << "the 40 × 40 mark, and nothing else";
    }
}

// Recordings that cannot be replayed: the reason, exit code 1, and no
// window; a line that asks for what a replay cannot do is a bad command line.
struct BadReplayCase {
    const char* name;
    std::function<void(std::string&)> spoil;  // of a good recording's bytes; nullptr: no file at all
    std::vector<std::string> more;            // further arguments
    int exit_code;
    const char* says;  // after "vostrel-dev: cannot replay "<file>": "
};

void PrintTo(const BadReplayCase& c, std::ostream* out) { *out << c.name; }

class BadReplay : public ScreenTest, public ::testing::WithParamInterface<BadReplayCase> {};

TEST_P(BadReplay, EndsWithTheReasonBeforeAnyWindow) {
    const BadReplayCase& c = GetParam();
    HostRun run(FixtureModule("fixture_input_log"), Assets::None, Program::DevHost);
    const fs::path file = run.Base() / "play.rec";
    if (c.spoil) {
        Dev::RecordingFile::Writer writer;
        InputTape::Frame frame;
        frame.width = 1280;
        frame.height = 800;
        for (int i = 0; i < 30; ++i) {
            frame.seconds = 0.016 + i * 1e-4;
            frame.keys.set(65, i > 10);
            writer.Add(frame);
        }
        std::string bytes = writer.File({0, 1, 0.0f});
        c.spoil(bytes);
        WriteBytes(file, bytes);
    }
    std::vector<std::string> args{"--replay", file.string()};
    args.insert(args.end(), c.more.begin(), c.more.end());
    ASSERT_TRUE(run.Start(args));
    EXPECT_EQ(run.WaitExit(10s), c.exit_code);
    const std::string expected = c.exit_code == 1
                                     ? "vostrel-dev: cannot replay \"" + file.string() + "\": " + c.says
                                     : std::string("vostrel-dev: ") + c.says + "\n";
    EXPECT_TRUE(run.Stderr().starts_with(expected)) << "stderr:\n" << run.Stderr();
    EXPECT_EQ(run.ReadWorkFile("fixture.log"), "") << "the module ran";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadReplay,
    ::testing::Values(
        BadReplayCase{"Missing", nullptr, {}, 1, "No such file or directory"},
        BadReplayCase{"Truncated", [](std::string& b) { b.resize(b.size() - 10); }, {}, 1,
                      "it is cut short: "},
        BadReplayCase{"Corrupt", [](std::string& b) { b[b.size() - 5] ^= 0x40; }, {}, 1,
                      "it is damaged: its frames do not match their checksum"},
        BadReplayCase{"AnotherVersion", [](std::string& b) { b[8] = 7; }, {}, 1,
                      "it is a recording of format version 7, and this vostrel-dev reads version 1: record it again"},
        BadReplayCase{"APicture", [](std::string& b) { b = "\x89PNG\r\n\x1a\n" + std::string(200, '\0'); }, {}, 1,
                      "it is no recording: a recording made by vostrel-dev --record begins with \"VOSTREC\""},
        BadReplayCase{"WithACount", [](std::string&) {}, {"--frames", "5"}, 2,
                      "--frames cannot go with --replay: a replay runs the frames recorded"}),
    [](const ::testing::TestParamInfo<BadReplayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
