// A module built out of tree, as a user does it: the template copied,
// configured against the package (this build tree, or an install of it),
// built, and run with the package's vostrel-dev; against the install, also
// packaged for players and played from the unpacked folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>


#include "harness.h"
#include "project_build.h"
#include "shipped_game.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct PackageCase {
    const char* name;
    bool install;  // against `cmake --install` into a prefix; else the build tree
};

void PrintTo(const PackageCase& c, std::ostream* out) { *out << c.name; }

class Package : public ScratchDirTest, public ::testing::WithParamInterface<PackageCase> {};

TEST_P(Package, TheTemplateBuildsOutOfTreeAndRuns) {
    const PackageCase& c = GetParam();
    const fs::path source = dir_ / "mygame";
    const fs::path build = dir_ / "mygame-build";
    fs::copy(VOSTREL_E2E_TEMPLATE, source, fs::copy_options::recursive);

    fs::path package = VOSTREL_E2E_BUILD_DIR;
    fs::path dev_host = fs::path(VOSTREL_E2E_BUILD_DIR) / "vostrel-dev";
    if (c.install) {
        package = dir_ / "prefix";
        CommandResult installed = RunWithErrors({VOSTREL_E2E_CMAKE, "--install", VOSTREL_E2E_BUILD_DIR, "--prefix", package}, 120s);
        ASSERT_EQ(installed.exit_code, 0) << installed.out;
        dev_host = package / "bin" / "vostrel-dev";
    }

    std::vector<std::string> configure{VOSTREL_E2E_CMAKE, "-S", source, "-B", build,
                                       "-DCMAKE_PREFIX_PATH=" + package.string(),
                                       "-DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON",
                                       "-DCMAKE_CXX_COMPILER=" VOSTREL_E2E_CXX};
    if (std::string(VOSTREL_E2E_LAUNCHER) != "")
        configure.push_back("-DCMAKE_CXX_COMPILER_LAUNCHER=" VOSTREL_E2E_LAUNCHER);
    CommandResult configured = RunWithErrors(configure, 120s);
    ASSERT_EQ(configured.exit_code, 0) << configured.out;
    EXPECT_EQ(configured.out.find("CMake Warning"), std::string::npos) << configured.out;
    // The package found is the one meant, not another on the machine.
    const fs::path found = CMakeCacheValue(build, "Vostrel_DIR");
    EXPECT_EQ(fs::canonical(found),
              fs::canonical(c.install ? package / "lib" / "cmake" / "Vostrel" : package));

    CommandResult built = RunWithErrors({VOSTREL_E2E_CMAKE, "--build", build}, 240s);
    ASSERT_EQ(built.exit_code, 0) << built.out;
    const fs::path module = build / "libgame.so";
    ASSERT_TRUE(fs::exists(module)) << built.out;

    // The module shows the host its four entry points and the client's
    // request for the entries beside the 95, and nothing else.
    EXPECT_EQ(ExportedFunctions(module),
              (std::set<std::string>{"define_func", "define_op", "extra_entries", "init", "tick"}));
    // Configured with no build type, as the guide has it, the module has
    // the debug information an error's file and line are read from.
    const CommandResult sections = RunCommand({"readelf", "-S", "-W", module.string()});
    ASSERT_EQ(sections.exit_code, 0);
    EXPECT_NE(sections.out.find(" .debug_line "), std::string::npos) << sections.out;

    // The package names the sample's asset directory, which the template
    // takes until the game has its own.
    const fs::path assets = CMakeCacheValue(build, "GAME_ASSETS");
    ASSERT_TRUE(fs::exists(assets / "base.fbx")) << "GAME_ASSETS: " << assets;
    EXPECT_EQ(fs::canonical(assets), fs::canonical(c.install ? package / "share" / "vostrel" / "assets"
                                                             : fs::path(VOSTREL_E2E_ASSETS)));

    const fs::path png = dir_ / "last.png";
    CommandResult ran = RunWithErrors(
        {dev_host, "--module", module, "--assets", assets, "--frames", "60", "--screenshot", png}, 120s);
    ASSERT_EQ(ran.exit_code, 0) << ran.out;
    std::optional<Image> shot = LoadPng(png);
    ASSERT_TRUE(shot) << ran.out;
    EXPECT_EQ(shot->width, 1280);
    EXPECT_EQ(shot->height, 800);
    // The scene, not one flat colour: models and a checkered floor below.
    EXPECT_GT(Region(*shot, {0, 400, shot->width, shot->height}).stddev, 15.0);

    // The template's own test is what its CI runs: its recording replayed
    // and its last frame held against its golden picture.
    if (c.install) {
        CommandResult tested = RunWithErrors({VOSTREL_E2E_CTEST, "--test-dir", build, "--output-on-failure"}, 120s);
        EXPECT_EQ(tested.exit_code, 0) << tested.out;
        EXPECT_FALSE(fs::exists(build / "golden-diff.png")) << tested.out;

        // This build then packaged for players, unpacked and played: the
        // kit and the build are not made a second time.
        PackageAndPlayTheTemplate(build, package, dir_);
    }
}

INSTANTIATE_TEST_SUITE_P(Against, Package,
                         ::testing::Values(PackageCase{"BuildTree", false}, PackageCase{"Install", true}),
                         [](const ::testing::TestParamInfo<PackageCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace e2e
