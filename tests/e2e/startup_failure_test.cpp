// A start-up that cannot give a window with an OpenGL 3.3 core context, or a
// renderer, ends with the cause and exit code 1, before the module is loaded:
// never a blank window or an empty run that reports success.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace e2e {
namespace {

// An X display number nobody serves: no socket and no lock file for it.
std::string UnservedDisplay() {
    for (int number = 4321;; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) && !std::filesystem::exists("/tmp/.X" + n + "-lock"))
            return ":" + n;
    }
}

struct FailureCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> env;  // set for the run
    bool no_display_variable;  // DISPLAY removed
    bool unserved_display;     // DISPLAY names a display nobody serves
    std::vector<std::string> message;  // the box's text holds these, in order
    bool box;                  // a display is there to show the box on
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class StartupFailure : public ScreenTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartupFailure, EndsWithTheCauseAndExitCodeOne) {
    const FailureCase& c = GetParam();
    HostRun run(GameModule(), Assets::RepoLink);
    for (const auto& [name, value] : c.env) run.SetEnv(name, value);
    if (c.no_display_variable) run.UnsetEnv("DISPLAY");
    if (c.unserved_display) run.SetEnv("DISPLAY", UnservedDisplay());
    ASSERT_TRUE(run.Start());

    if (c.box) {
        ASSERT_TRUE(run.FindMessageBox()) << "no \"womp womp\" box; stderr:\n" << run.Stderr();
        EXPECT_TRUE(run.DismissMessageBox());
    }
    // Without a display the box cannot show: the run ends by itself, at once.
    EXPECT_EQ(run.WaitExit(c.box ? 15s : 10s), 1) << "stderr:\n" << run.Stderr();

    const std::string err = run.Stderr();
    std::size_t at = err.find("womp womp: ");
    ASSERT_NE(at, std::string::npos) << "stderr:\n" << err;
    for (const std::string& part : c.message) {
        at = err.find(part, at);
        ASSERT_NE(at, std::string::npos) << "no \"" << part << "\" in the message; stderr:\n" << err;
    }
    // The module was never loaded: no loader number, no window title.
    EXPECT_EQ(run.Stdout(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, StartupFailure,
    ::testing::Values(
        FailureCase{"UnservedDisplay", {}, false, true,
                    {"Could not open the window: no display could be reached (DISPLAY \":"}, false},
        FailureCase{"NoDisplayAtAll", {}, true, false,
                    {"Could not open the window: no display: SDL fell back to its \"offscreen\" video driver"},
                    false},
        // Mesa then makes no context newer than 3.0.
        FailureCase{"OpenGL30",
                    {{"MESA_GL_VERSION_OVERRIDE", "3.0"}},
                    false,
                    false,
                    {"Could not open the window: OpenGL 3.3 core is needed; the display offers OpenGL 3.0 "},
                    true},
        // A 3.3 context whose shading language stops at 1.30: the
        // renderer's "#version 330" shaders cannot be built.
        FailureCase{"ShadingLanguage130",
                    {{"MESA_GL_VERSION_OVERRIDE", "3.3"}, {"MESA_GLSL_VERSION_OVERRIDE", "130"}},
                    false,
                    false,
                    {"Could not start the renderer: shader \"", "\" does not ", "error: "},
                    true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
