// The screen suites run as the test command and a person run them: a
// display on which the runtime cannot start fails a test, never skips it;
// no display at all skips, unless the run requires a screen, when it fails.
// Each case runs one test of a real suite under its own environment.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"

namespace e2e {
namespace {

enum class Outcome { Skipped, Failed };

struct PolicyCase {
    const char* name;
    const char* suite;   // the test program
    const char* filter;  // the one test it runs
    std::vector<std::string> env;  // as `env` takes them: -u NAME, NAME=value
    Outcome outcome;
};

void PrintTo(const PolicyCase& c, std::ostream* out) { *out << c.name; }

// DISPLAY naming a display nobody serves here: no socket for it.
std::string UnservedDisplay() {
    int number = 65000;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
    return "DISPLAY=:" + std::to_string(number);
}

const std::vector<std::string> NoDisplay = {"-u", "DISPLAY"};
const std::vector<std::string> NoDisplayRequired = {"-u", "DISPLAY", "VOSTREL_REQUIRE_SCREEN=1"};

const char* const Renderer = VOSTREL_POLICY_R3D_SUITE;
const char* const RendererTest = "FrameTest.AnEmptyFrameIsASkyOverTheWholeWindow";
const char* const Window = VOSTREL_POLICY_WINDOW_SUITE;
const char* const WindowTest = "WindowTest.OpensSizedTitledCoreContextWindow";
const char* const EndToEnd = VOSTREL_POLICY_E2E_SUITE;
const char* const EndToEndTest = "HostStartup.OpensTheWindowPrintsZeroAndClosesOnEscape";

class ScreenPolicy : public ScreenTest, public testing::WithParamInterface<PolicyCase> {};

TEST_P(ScreenPolicy, FailsWhereItCannotStartAndSkipsOnlyWithoutAScreen) {
    const PolicyCase& c = GetParam();
    std::vector<std::string> argv = {"env", "-u", "VOSTREL_REQUIRE_SCREEN"};
    argv.insert(argv.end(), c.env.begin(), c.env.end());
    argv.push_back(c.suite);
    argv.push_back(std::string("--gtest_filter=") + c.filter);
    CommandResult run = RunCommand(argv, 60s);

    if (c.outcome == Outcome::Skipped) {
        EXPECT_EQ(run.exit_code, 0) << run.out;
        EXPECT_NE(run.out.find("[  SKIPPED ] 1 test"), std::string::npos) << run.out;
    } else {
        EXPECT_EQ(run.exit_code, 1) << run.out;
        EXPECT_NE(run.out.find("[  FAILED  ] 1 test"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("SKIPPED"), std::string::npos) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Suites, ScreenPolicy,
    testing::Values(
        PolicyCase{"RendererWithoutADisplay", Renderer, RendererTest, NoDisplay, Outcome::Skipped},
        PolicyCase{"RendererWithoutADisplayWhereOneIsRequired", Renderer, RendererTest, NoDisplayRequired,
                   Outcome::Failed},
        PolicyCase{"RendererOnAnUnservedDisplay", Renderer, RendererTest, {UnservedDisplay()}, Outcome::Failed},
        // The screen is there, but its GL is too old for the renderer.
        PolicyCase{"RendererWithoutItsGLVersion", Renderer, RendererTest, {"MESA_GL_VERSION_OVERRIDE=3.0"},
                   Outcome::Failed},
        PolicyCase{"WindowWithoutADisplayWhereOneIsRequired", Window, WindowTest, NoDisplayRequired,
                   Outcome::Failed},
        PolicyCase{"EndToEndWithoutADisplay", EndToEnd, EndToEndTest, NoDisplay, Outcome::Skipped},
        PolicyCase{"EndToEndWithoutADisplayWhereOneIsRequired", EndToEnd, EndToEndTest, NoDisplayRequired,
                   Outcome::Failed}),
    [](const testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
