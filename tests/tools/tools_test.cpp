// The tools' command lines: --help answers with the usage and 0, and an
// option a tool does not know or an extra operand is refused with 2, before
// the tool writes or opens anything.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ToolCase {
    const char* label;
    const char* tool;  // the program's path
    const char* args;  // as a shell would pass them
    int exit_code;
    const char* out;  // what standard output starts with ("" when empty)
    const char* err;  // what standard error holds ("" when empty)
};

void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.label; }

std::string Read(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

const ToolCase Cases[] = {
    {"ModelHelp", VOSTREL_MAKE_BASE_MODEL, "--help", 0, "Usage: make_base_model [output.fbx]\n", ""},
    {"ModelShortHelp", VOSTREL_MAKE_BASE_MODEL, "-h", 0, "Usage: make_base_model [output.fbx]\n", ""},
    {"ModelUnknownOption", VOSTREL_MAKE_BASE_MODEL, "--output x.fbx", 2, "",
     "make_base_model: unknown option --output\nUsage: make_base_model"},
    {"ModelTwoFiles", VOSTREL_MAKE_BASE_MODEL, "a.fbx b.fbx", 2, "",
     "make_base_model: too many arguments\nUsage: make_base_model"},
    {"DemoHelp", VOSTREL_R3D_DEMO, "--help", 0, "Usage: r3d_demo [demo.png [sample_view.png]] [--bench]\n", ""},
    {"DemoHelpAfterAFlag", VOSTREL_R3D_DEMO, "--bench --help", 0, "Usage: r3d_demo", ""},
    {"DemoUnknownOption", VOSTREL_R3D_DEMO, "--benchmark", 2, "", "r3d_demo: unknown option --benchmark\nUsage: r3d_demo"},
    {"DemoThreeFiles", VOSTREL_R3D_DEMO, "a.png b.png c.png", 2, "", "r3d_demo: too many arguments\nUsage: r3d_demo"},
};

class ToolCommandLine : public ::testing::TestWithParam<ToolCase> {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("vostrel-tools-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "work");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_P(ToolCommandLine, AnswersHelpAndRefusesWhatItDoesNotKnow) {
    const ToolCase& c = GetParam();
    // No display: a tool that went on to open a window would fail instead.
    std::string command = "cd '" + (dir_ / "work").string() + "' && env -u DISPLAY '" + c.tool + "' " + c.args +
                          " >'" + (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), c.exit_code);

    std::string out = Read(dir_ / "out");
    std::string err = Read(dir_ / "err");
    if (*c.out == '\0')
        EXPECT_EQ(out, "");
    else
        EXPECT_EQ(out.rfind(c.out, 0), 0u) << "stdout:\n" << out;
    if (*c.err == '\0')
        EXPECT_EQ(err, "");
    else
        EXPECT_EQ(err.rfind(c.err, 0), 0u) << "stderr:\n" << err;
    // Nothing was written where the tool ran.
    EXPECT_TRUE(fs::is_empty(dir_ / "work"));
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolCommandLine, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.label); });

}  // namespace
