// The examples as projects of their own, laid out like the template: each
// copied out of the tree, configured against this build tree's package and
// built; one is then run from there with the package's vostrel-dev, finding
// the examples' models where the package says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

CommandResult Shell(const std::vector<std::string>& argv, Millis timeout) {
    std::string line;
    for (const std::string& arg : argv) line += "'" + arg + "' ";
    return RunCommand({"sh", "-c", line + "2>&1"}, timeout);
}

std::string CacheValue(const fs::path& build, const std::string& name) {
    std::ifstream cache(build / "CMakeCache.txt");
    for (std::string line; std::getline(cache, line);)
        if (line.starts_with(name + ":")) return line.substr(line.find('=') + 1);
    return "";
}

std::set<std::string> Exports(const fs::path& module) {
    std::set<std::string> exported;
    for (const std::string& line : Lines(RunCommand({"nm", "-D", "--defined-only", module.string()}, 10s).out)) {
        std::istringstream fields(line);
        std::string address, kind, name;
        if (fields >> address >> kind >> name && kind == "T") exported.insert(name);
    }
    return exported;
}

class ExamplesOutOfTree : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        char pattern[] = "/tmp/vostrel-examples-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (HasFailure()) {
            std::cerr << "[examples] kept for inspection: " << dir_ << "\n";
            return;
        }
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Copies, configures and builds one example; its module, or an empty
    // path after a failure.
    fs::path Build(const std::string& name) {
        const fs::path source = dir_ / name;
        const fs::path build = dir_ / (name + "-build");
        fs::copy(fs::path(VOSTREL_EXAMPLES_DIR) / name, source, fs::copy_options::recursive);
        std::vector<std::string> configure{VOSTREL_CMAKE, "-S", source, "-B", build,
                                           "-DCMAKE_PREFIX_PATH=" VOSTREL_BUILD_DIR,
                                           "-DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON",
                                           "-DCMAKE_CXX_COMPILER=" VOSTREL_CXX};
        if (std::string(VOSTREL_LAUNCHER) != "") configure.push_back("-DCMAKE_CXX_COMPILER_LAUNCHER=" VOSTREL_LAUNCHER);
        CommandResult configured = Shell(configure, 120s);
        EXPECT_EQ(configured.exit_code, 0) << configured.out;
        EXPECT_EQ(configured.out.find("CMake Warning"), std::string::npos) << configured.out;
        CommandResult built = Shell({VOSTREL_CMAKE, "--build", build}, 240s);
        EXPECT_EQ(built.exit_code, 0) << built.out;
        const fs::path module = build / ("libexample_" + name + ".so");
        if (configured.exit_code != 0 || built.exit_code != 0 || !fs::exists(module)) return {};
        return module;
    }

    fs::path dir_;
};

TEST_F(ExamplesOutOfTree, EachBuildsAgainstThePackageAndOneRuns) {
    fs::path crate;
    for (const char* name : {"lights", "crowd", "family", "input", "crate"}) {
        SCOPED_TRACE(name);
        const fs::path module = Build(name);
        ASSERT_FALSE(module.empty());
        EXPECT_EQ(Exports(module), (std::set<std::string>{"define_func", "define_op", "init", "tick"}));
        if (std::string(name) == "crate") crate = module;
    }

    // The examples' models are found in the package's build tree, and the
    // package's vostrel-dev runs the module with them, as its run target does.
    const fs::path assets = CacheValue(crate.parent_path(), "EXAMPLE_ASSETS");
    ASSERT_TRUE(fs::exists(assets / "crate.gltf")) << "EXAMPLE_ASSETS: " << assets;
    const fs::path png = dir_ / "crate.png";
    CommandResult ran = Shell({fs::path(VOSTREL_BUILD_DIR) / "vostrel-dev", "--module", crate, "--assets", assets,
                               "--frames", "10", "--screenshot", png},
                              180s);
    ASSERT_EQ(ran.exit_code, 0) << ran.out;
    EXPECT_EQ(ran.out.find("could not load"), std::string::npos) << ran.out;
    std::optional<Image> shot = LoadPng(png);
    ASSERT_TRUE(shot) << ran.out;
    EXPECT_GT(Region(*shot, {0, 48, shot->width, shot->height}).stddev, 10.0);
}

}  // namespace
}  // namespace e2e
