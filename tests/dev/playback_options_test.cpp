// vostrel-dev's options for recorded runs on the command line: what good
// lines ask for, and the combinations that cannot work.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DevOptions.h"

namespace {

TEST(PlaybackOptions, AReplayWithPicturesAndAComparison) {
    // Mixes the two spellings, "--name value" and "--name=value", and names frame 30 before frame
    // 5.
    const Dev::Parsed parsed = Dev::Parse({"--replay", "play.rec", "--screenshot-at", "30:a.png",
                                           "--screenshot-at=5:shots/b.png", "--compare", "golden.png",
                                           "--tolerance", "0", "--screenshot", "last.png"});
    // An assertion rather than an expectation: after a refusal the checks on the options below
    // would only add noise.
    ASSERT_EQ(parsed.error, "");
    // Refers into `parsed`, which has to stay alive as long as `p` is used.
    const Dev::PlaybackOptions& p = parsed.options.playback;
    EXPECT_EQ(p.replay, "play.rec");
    EXPECT_EQ(p.record, "");
    // Keyed by frame, so the shots come out in frame order whatever their order on the line, and
    // one frame can hold only one file.
    EXPECT_EQ(p.shots, (std::map<int, std::string>{{5, "shots/b.png"}, {30, "a.png"}}));
    EXPECT_EQ(p.compare, "golden.png");
    // Zero is a valid tolerance and not the default of 8, so this fails if the given value is
    // dropped or read as "not given".
    EXPECT_EQ(p.tolerance, 0);
    EXPECT_EQ(parsed.options.screenshot, "last.png");
}

TEST(PlaybackOptions, ARecordingOfACountedRunAtAFixedFrameTime) {
    const Dev::Parsed parsed = Dev::Parse({"--record", "out/play.rec", "--frames", "60", "--fixed-dt", "0.016"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.playback.record, "out/play.rec");
    EXPECT_EQ(parsed.options.frames, 60);
    // The default stands without --compare and is no error; giving --tolerance without --compare
    // is one, as ToleranceAlone below shows.
    EXPECT_EQ(parsed.options.playback.tolerance, 8) << "the default tolerance";
}

// `error` is the whole message, not a part of it, so rewording one in the parser means changing it
// here too.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

// GoogleTest finds this by the argument's type and prints the case's name in failures instead of
// the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadPlaybackLine : public ::testing::TestWithParam<BadCase> {};

// Only the error is looked at; what the options hold after a refusal is left open.
TEST_P(BadPlaybackLine, IsRefused) { EXPECT_EQ(Dev::Parse(GetParam().args).error, GetParam().error); }

// Each line should break one rule only, or another message may come first: ToleranceTooLarge
// carries --compare so that the range is what gets refused. Limits are tried one step outside: 256
// levels, frame 0, frame 11 of 10. The --watch cases put it first once and last once.
// ReplayOfNothing gives an empty value after the equals sign, which is refused as such.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadPlaybackLine,
    ::testing::Values(
        BadCase{"RecordAndReplay", {"--record", "a.rec", "--replay", "b.rec"}, "--record and --replay cannot go together"},
        BadCase{"RecordWatching", {"--watch", "--record", "a.rec"},
                "--record cannot go with --watch: a recording replays one build, from its start"},
        BadCase{"ReplayWatching", {"--replay", "a.rec", "--watch"},
                "--replay cannot go with --watch: a recording replays one build, from its start"},
        BadCase{"ReplayCounted", {"--replay", "a.rec", "--frames", "10"},
                "--frames cannot go with --replay: a replay runs the frames recorded"},
        BadCase{"ReplayAtAFixedFrameTime", {"--replay", "a.rec", "--fixed-dt", "0.1"},
                "--fixed-dt cannot go with --replay: a replay gives the module the frame times recorded"},
        BadCase{"ToleranceAlone", {"--tolerance", "4"}, "--tolerance needs --compare"},
        BadCase{"ToleranceTooLarge", {"--compare", "g.png", "--tolerance", "256"},
                "--tolerance needs a whole number of colour levels from 0 to 255, not \"256\""},
        BadCase{"CompareWithAnotherFile", {"--compare", "g.jpg"},
                "--compare needs a file name ending in .png, not \"g.jpg\""},
        BadCase{"ShotWithoutItsFrame", {"--screenshot-at", "a.png"},
                "--screenshot-at needs FRAME:FILE, a frame from 1 on and a file name ending in .png, not \"a.png\""},
        BadCase{"ShotOfFrameZero", {"--screenshot-at", "0:a.png"},
                "--screenshot-at needs FRAME:FILE, a frame from 1 on and a file name ending in .png, not \"0:a.png\""},
        BadCase{"ShotTwiceOfOneFrame", {"--screenshot-at", "3:a.png", "--screenshot-at", "3:b.png"},
                "--screenshot-at names frame 3 twice"},
        BadCase{"ShotAfterTheLastFrame", {"--frames", "10", "--screenshot-at", "11:a.png"},
                "--screenshot-at asks for frame 11, after the last of --frames 10"},
        BadCase{"RecordTwice", {"--record", "a.rec", "--record", "b.rec"}, "--record is given twice"},
        BadCase{"ReplayOfNothing", {"--replay="}, "--replay needs a non-empty value"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
