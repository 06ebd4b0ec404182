// The examples as projects of their own, laid out like the template: each
// copied out of the tree, configured against this build tree's package,
// built and packaged for players; one is then run from there with the
// package's vostrel-dev, finding the examples' models where the package says.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>


#include "harness.h"
#include "project_build.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class ExamplesOutOfTree : public ScratchDirTest {
protected:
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
        CommandResult configured = RunWithErrors(configure, 120s);
        EXPECT_EQ(configured.exit_code, 0) << configured.out;
        EXPECT_EQ(configured.out.find("CMake Warning"), std::string::npos) << configured.out;
        CommandResult built = RunWithErrors({VOSTREL_CMAKE, "--build", build}, 240s);
        EXPECT_EQ(built.exit_code, 0) << built.out;
        const fs::path module = build / ("libexample_" + name + ".so");
        if (configured.exit_code != 0 || built.exit_code != 0 || !fs::exists(module)) return {};
        return module;
    }
};

// The files of a package's archive (not its directories), by their paths in it.
std::set<std::string> ArchiveFiles(const fs::path& archive) {
    std::set<std::string> files;
    for (const std::string& entry : Lines(RunCommand({"tar", "-tzf", archive.string()}, 60s).out))
        if (!entry.ends_with("/")) files.insert(entry);
    return files;
}

struct Example {
    const char* name;
    const char* title;  // the window's, as its CMakeLists.txt gives it
};

TEST_F(ExamplesOutOfTree, EachBuildsAgainstThePackageAndIsPackagedAndOneRuns) {
    const Example examples[] = {{"lights", "Lights and shadows"}, {"crowd", "A crowd of 10,000"},
                                {"family", "Names and parents"},  {"input", "Input"},
                                {"crate", "A textured crate"},    {"hud", "A HUD"},
                                {"shapes", "Built-in shapes"},    {"sound", "Sound in the scene"},
                                {"physics", "Boxes that fall and stack"}};
    fs::path crate;
    for (const Example& example : examples) {
        const std::string name = example.name;
        SCOPED_TRACE(name);
        const fs::path module = Build(name);
        ASSERT_FALSE(module.empty());
        EXPECT_EQ(ExportedFunctions(module), (std::set<std::string>{"define_func", "define_op", "extra_entries", "init", "tick"}));
        if (name == "crate") crate = module;

        // Its package step: the host under the project's name, the module as
        // libgame.so, the examples' assets, the title given, and no icon.
        CommandResult packaged =
            RunWithErrors({VOSTREL_CMAKE, "--build", module.parent_path().string(), "--target", "package"}, 120s);
        ASSERT_EQ(packaged.exit_code, 0) << packaged.out;
        std::string project = "Vostrel" + name;
        project[7] = static_cast<char>(std::toupper(project[7]));
        const std::string folder = project + "-1.0.0-linux-x86_64";
        const fs::path archive = module.parent_path() / (folder + ".tar.gz");
        const std::set<std::string> files = ArchiveFiles(archive);
        for (const std::string& file : {project, std::string("libgame.so"), std::string("title.txt"),
                                        std::string("README.txt"), std::string("licences/stb.txt"),
                                        std::string("assets/base.fbx"), std::string("assets/crate.gltf")})
            EXPECT_TRUE(files.count(folder + "/" + file)) << file << " is not in " << archive;
        EXPECT_FALSE(files.count(folder + "/icon.png"));
        EXPECT_EQ(RunCommand({"tar", "-xzOf", archive.string(), folder + "/title.txt"}).out,
                  std::string(example.title) + "\n");
    }

    // The examples' models are found in the package's build tree, and the
    // package's vostrel-dev runs the module with them, as its run target does.
    const fs::path assets = CMakeCacheValue(crate.parent_path(), "EXAMPLE_ASSETS");
    ASSERT_TRUE(fs::exists(assets / "crate.gltf")) << "EXAMPLE_ASSETS: " << assets;
    const fs::path png = dir_ / "crate.png";
    CommandResult ran = RunWithErrors({fs::path(VOSTREL_BUILD_DIR) / "vostrel-dev", "--module", crate, "--assets", assets,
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
