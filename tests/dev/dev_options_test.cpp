// vostrel-dev's command line: what good lines ask for, and why bad ones are
// refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DevOptions.h"

namespace {

// One accepted line and the whole result it should give. The name also becomes the end of the
// test's name, so GoogleTest needs it unique within its list and made of letters, digits and
// underscores.
struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    Dev::Options expected;
};

// GoogleTest finds this by argument lookup and shows the case's name in its messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

// Starts from default options and lets the case change a few. Fields a case leaves alone are
// therefore expected at their defaults, so an option that spills into another's field fails the
// test.
Dev::Options With(auto change) {
    Dev::Options options;
    change(options);
    return options;
}

class GoodCommandLine : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLine, AsksForWhatItSays) {
    const GoodCase& c = GetParam();
    const Dev::Parsed parsed = Dev::Parse(c.args);
    // Stops here on a refused line and shows the parser's reason, since comparing options after
    // that would only bury it.
    ASSERT_EQ(parsed.error, "");
    const Dev::Options& got = parsed.options;
    EXPECT_EQ(got.module, c.expected.module);
    EXPECT_EQ(got.assets, c.expected.assets);
    EXPECT_EQ(got.frames, c.expected.frames);
    EXPECT_EQ(got.screenshot, c.expected.screenshot);
    // Compared exactly, with no tolerance: 0.016 has no exact binary form, so the typed text has
    // to round to the same value as the literal 0.016f.
    EXPECT_EQ(got.fixedDeltaTime, c.expected.fixedDeltaTime);
    EXPECT_EQ(got.help, c.expected.help);
    EXPECT_EQ(got.watch, c.expected.watch);
}

// The lines cover both spellings of a value (after a space or after "="), different orders, and
// the ends of the number ranges. The empty line is a good one too: no error, and every compared
// option at its default.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodCommandLine,
    ::testing::Values(
        GoodCase{"Nothing", {}, {}},
        GoodCase{"Everything",
                 {"--module", "build/libmine.so", "--assets", "../art", "--frames", "120", "--screenshot",
                  "out.png", "--fixed-dt", "0.016", "--watch"},
                 With([](Dev::Options& o) {
                     o.module = "build/libmine.so";
                     o.assets = "../art";
                     o.frames = 120;
                     o.screenshot = "out.png";
                     o.fixedDeltaTime = 0.016f;
                     o.watch = true;
                 })},
        GoodCase{"WatchFirst", {"--watch", "--module", "libmine.so"}, With([](Dev::Options& o) {
                     // A flag at the front must leave the next argument alone: if --watch took a
                     // value, --module would be swallowed and libmine.so left over.
                     o.watch = true;
                     o.module = "libmine.so";
                 })},
        GoodCase{"ValuesAfterEquals",
                 {"--frames=1", "--module=a=b.so", "--fixed-dt=2.5"},
                 With([](Dev::Options& o) {
                     o.frames = 1;
                     o.module = "a=b.so";  // only the first "=" separates
                     o.fixedDeltaTime = 2.5f;
                 })},
        GoodCase{"AnyOrder",
                 {"--screenshot", "shots/last.png", "--frames", "2147483647"},
                 With([](Dev::Options& o) {
                     o.screenshot = "shots/last.png";
                     // The largest 32-bit signed number is still accepted; TooManyFrames below
                     // asks for one more and is refused.
                     o.frames = 2147483647;
                 })},
        GoodCase{"TinyButFloatFrameTime", {"--fixed-dt", "1e-30"}, With([](Dev::Options& o) { o.fixedDeltaTime = 1e-30f; })},
        GoodCase{"Help", {"--help"}, With([](Dev::Options& o) { o.help = true; })},
        GoodCase{"ShortHelpBesideOptions", {"--frames", "3", "-h"}, With([](Dev::Options& o) {
                     // Asking for help does not discard the rest: the 3 read before -h is still in
                     // the result, and -h sets the same field as --help.
                     o.frames = 3;
                     o.help = true;
                 })}),
    [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

// One refused line and the full text of its error. The text is compared whole, so rewording a
// message in the parser means changing it here as well.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

// Instantiated twice below, as Lines and as Graphics. The prefix is part of each test's name,
// which keeps the two lists apart.
class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

// Looks at the error alone; what the options hold after a refused line is not checked and should
// not be relied on.
TEST_P(BadCommandLine, IsRefusedWithTheReason) {
    const BadCase& c = GetParam();
    EXPECT_EQ(Dev::Parse(c.args).error, c.error);
}

// Messages quote the value as typed, while an unknown option is named without its value (--speed,
// not --speed=2). An argument starting with two dashes is not taken as a value, but -0.1 is, and
// then fails the range. Repeats are caught across spellings: "--frames 1" and "--frames=2" clash.
// For the frame time, 1e-60 lies below the smallest float (about 1.4e-45) and 1e60 above the
// largest (about 3.4e38), so both are refused although a double could hold them.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    ::testing::Values(
        BadCase{"UnknownOption", {"--fullscreen"}, "unknown option \"--fullscreen\""},
        BadCase{"UnknownOptionWithValue", {"--speed=2"}, "unknown option \"--speed\""},
        BadCase{"SingleDash", {"-m", "x.so"}, "unknown option \"-m\""},
        BadCase{"Positional", {"libmine.so"}, "unexpected argument \"libmine.so\""},
        BadCase{"MissingValueAtTheEnd", {"--frames"}, "--frames needs a value"},
        BadCase{"NextOptionIsNoValue", {"--screenshot", "--frames", "60"}, "--screenshot needs a value"},
        BadCase{"EmptyModule", {"--module="}, "--module needs a non-empty value"},
        BadCase{"EmptyAssets", {"--assets", ""}, "--assets needs a non-empty value"},
        BadCase{"GivenTwice", {"--frames", "1", "--frames=2"}, "--frames is given twice"},
        BadCase{"ZeroFrames", {"--frames", "0"}, "--frames needs a whole number of frames, 1 or more, not \"0\""},
        BadCase{"NegativeFrames", {"--frames=-5"}, "--frames needs a whole number of frames, 1 or more, not \"-5\""},
        BadCase{"FractionalFrames", {"--frames", "2.5"}, "--frames needs a whole number of frames, 1 or more, not \"2.5\""},
        BadCase{"TrailingText", {"--frames", "60x"}, "--frames needs a whole number of frames, 1 or more, not \"60x\""},
        BadCase{"TooManyFrames", {"--frames", "2147483648"},
                "--frames needs a whole number of frames, 1 or more, not \"2147483648\""},
        BadCase{"ZeroFrameTime", {"--fixed-dt", "0"}, "--fixed-dt needs a number of seconds above 0, not \"0\""},
        BadCase{"NegativeFrameTime", {"--fixed-dt", "-0.1"}, "--fixed-dt needs a number of seconds above 0, not \"-0.1\""},
        BadCase{"NotANumber", {"--fixed-dt", "nan"}, "--fixed-dt needs a number of seconds above 0, not \"nan\""},
        BadCase{"Infinite", {"--fixed-dt", "inf"}, "--fixed-dt needs a number of seconds above 0, not \"inf\""},
        BadCase{"BelowAnyFloat", {"--fixed-dt", "1e-60"}, "--fixed-dt needs a number of seconds above 0, not \"1e-60\""},
        BadCase{"AboveAnyFloat", {"--fixed-dt", "1e60"}, "--fixed-dt needs a number of seconds above 0, not \"1e60\""},
        BadCase{"FrameTimeWithUnit", {"--fixed-dt", "16ms"}, "--fixed-dt needs a number of seconds above 0, not \"16ms\""},
        BadCase{"ScreenshotNotPng", {"--screenshot", "out.jpg"},
                "--screenshot needs a file name ending in .png, not \"out.jpg\""},
        BadCase{"HelpWithValue", {"--help=yes"}, "--help takes no value"},
        BadCase{"WatchWithValue", {"--watch=libgame.so"}, "--watch takes no value"},
        BadCase{"WatchTwice", {"--watch", "--frames", "2", "--watch"}, "--watch is given twice"},
        // A flag takes no value: what follows it is read on its own.
        BadCase{"WatchThenAPath", {"--watch", "libmine.so"}, "unexpected argument \"libmine.so\""}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// The graphics settings: each value as typed lands in its own field, and
// what is not given stays unset (the module's own choice stands).
TEST(GraphicsLine, GoodValuesLandInTheirFields) {
    Dev::Parsed parsed = Dev::Parse({"--render-scale", "0.75", "--smooth-edges=on", "--fps-cap", "30",
                                     "--vsync", "off", "--shadow-size", "1024", "--soft-shadows", "off"});
    ASSERT_EQ(parsed.error, "");
    const Dev::GraphicsOptions& g = parsed.options.graphics;
    EXPECT_EQ(g.renderScale, 0.75f);
    EXPECT_EQ(g.autoScaleMs, std::nullopt);
    EXPECT_EQ(g.smoothEdges, true);
    EXPECT_EQ(g.fpsCap, 30);
    // An unset optional equals neither true nor false, so this passes only if "off" was read, not
    // if the option was missed.
    EXPECT_EQ(g.vsync, false);
    EXPECT_EQ(g.shadowSize, 1024);
    EXPECT_EQ(g.softShadows, false);

    // The automatic scale needs a line of its own, as it is refused beside --render-scale. This
    // assignment also changes what g refers to, so the checks below go through parsed.
    parsed = Dev::Parse({"--auto-scale=25", "--smooth-edges", "off", "--fps-cap", "0"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.graphics.autoScaleMs, 25.0f);
    EXPECT_EQ(parsed.options.graphics.renderScale, std::nullopt);
    EXPECT_EQ(parsed.options.graphics.smoothEdges, false);
    EXPECT_EQ(parsed.options.graphics.fpsCap, 0) << "0 asks for no cap, over a module's own";
    // Set to off by the first line and unset here: nothing carries over from one Parse to the
    // next.
    EXPECT_EQ(parsed.options.graphics.vsync, std::nullopt);
    EXPECT_EQ(parsed.options.graphics.shadowSize, std::nullopt);
    EXPECT_EQ(parsed.options.graphics.softShadows, std::nullopt);

    // Both ends of the range are allowed, 0.5 and 1; the Graphics cases below refuse 0.4 and 1.01.
    parsed = Dev::Parse({"--render-scale", "0.5"});
    EXPECT_EQ(parsed.options.graphics.renderScale, 0.5f);
    parsed = Dev::Parse({"--render-scale", "1"});
    EXPECT_EQ(parsed.options.graphics.renderScale, 1.0f);
}

// Most values lie just past a limit or are nearly right. For the cap, -1 and 1001 surround the
// range 0 to 1000. For the shadow size, 1000 is within the range but no power of two, while 128
// and 8192 are powers of two one step outside it. In ScaleAndAuto each value is good alone, as the
// test above shows, so only the pair is at fault.
INSTANTIATE_TEST_SUITE_P(
    Graphics, BadCommandLine,
    ::testing::Values(
        BadCase{"ScaleBelowHalf", {"--render-scale", "0.4"}, "--render-scale needs a scale from 0.5 to 1, not \"0.4\""},
        BadCase{"ScaleAboveOne", {"--render-scale=1.01"}, "--render-scale needs a scale from 0.5 to 1, not \"1.01\""},
        BadCase{"ScaleNotANumber", {"--render-scale", "nan"}, "--render-scale needs a scale from 0.5 to 1, not \"nan\""},
        BadCase{"ScalePercent", {"--render-scale", "75%"}, "--render-scale needs a scale from 0.5 to 1, not \"75%\""},
        BadCase{"AutoZero", {"--auto-scale", "0"}, "--auto-scale needs a frame time from 1 to 1000 ms, not \"0\""},
        BadCase{"AutoInfinite", {"--auto-scale", "inf"}, "--auto-scale needs a frame time from 1 to 1000 ms, not \"inf\""},
        BadCase{"AutoWithUnit", {"--auto-scale", "25ms"}, "--auto-scale needs a frame time from 1 to 1000 ms, not \"25ms\""},
        BadCase{"ScaleAndAuto", {"--render-scale", "0.75", "--auto-scale", "25"},
                "--render-scale and --auto-scale cannot go together: the automatic scale sets the scale"},
        BadCase{"CapNegative", {"--fps-cap=-1"},
                "--fps-cap needs a whole number of frames a second from 0 (no cap) to 1000, not \"-1\""},
        BadCase{"CapFraction", {"--fps-cap", "29.97"},
                "--fps-cap needs a whole number of frames a second from 0 (no cap) to 1000, not \"29.97\""},
        BadCase{"CapTooHigh", {"--fps-cap", "1001"},
                "--fps-cap needs a whole number of frames a second from 0 (no cap) to 1000, not \"1001\""},
        BadCase{"VsyncYes", {"--vsync", "yes"}, "--vsync needs on or off, not \"yes\""},
        BadCase{"SmoothingOne", {"--smooth-edges=1"}, "--smooth-edges needs on or off, not \"1\""},
        BadCase{"SmoothingMissing", {"--smooth-edges"}, "--smooth-edges needs a value"},
        BadCase{"CapTwice", {"--fps-cap", "30", "--fps-cap", "60"}, "--fps-cap is given twice"},
        BadCase{"ShadowSizeNotPowerOfTwo", {"--shadow-size", "1000"},
                "--shadow-size needs a power of two from 256 to 4096, not \"1000\""},
        BadCase{"ShadowSizeTooSmall", {"--shadow-size=128"}, "--shadow-size needs a power of two from 256 to 4096, not \"128\""},
        BadCase{"ShadowSizeTooLarge", {"--shadow-size", "8192"},
                "--shadow-size needs a power of two from 256 to 4096, not \"8192\""},
        BadCase{"SoftShadowsMaybe", {"--soft-shadows", "maybe"}, "--soft-shadows needs on or off, not \"maybe\""}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Searches for each option together with its placeholder, so a new option, or a renamed
// placeholder, has to be changed in this list too. A failure names the option that was not found.
TEST(DevUsage, NamesEveryOptionTheEnvironmentAndTheExitCodes) {
    const std::string usage = Dev::Usage();
    for (const char* option : {"--module FILE", "--assets DIR", "--frames N", "--screenshot FILE",
                               "--fixed-dt SECONDS", "--watch", "--help", "--render-scale S",
                               "--auto-scale MS", "--smooth-edges on|off", "--fps-cap N", "--vsync on|off",
                               "--shadow-size N", "--soft-shadows on|off"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_NE(usage.find("2 a bad command line"), std::string::npos);
    EXPECT_NE(usage.find("VOSTREL_SMOOTH_EDGES=1"), std::string::npos);
    // The text ends its own last line, so whoever prints it need not add a newline.
    EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
