// More lights than the renderer shades at once, seen in the real host's
// picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// More lights than the renderer shades at once: the one that matters to the
// view, made last, is drawn; one line says which are left out.
class ManyLights : public ScreenTest {};

TEST_F(ManyLights, TheLightNearestTheCameraIsDrawn) {
    HostRun run(FixtureModule("fixture_many_lights"), Assets::Own, Program::DevHost);
    const fs::path png = run.Base() / "lights.png";
    ASSERT_TRUE(run.Start({"--frames", "5", "--screenshot", png.string()}));
    ASSERT_EQ(run.WaitExit(60s), 0) << run.Stderr();
    std::optional<Image> shot = LoadPng(png);
    ASSERT_TRUE(shot);
    fs::create_directories(ShotsDir());
    fs::copy_file(png, ShotsDir() / "many-lights.png", fs::copy_options::overwrite_existing);

    const RegionStats middle = Region(*shot, {590, 350, 690, 450});
    EXPECT_GT(middle.red, middle.green + 60) << "the red light's spot on the floor is not lit: red "
                                             << middle.red << ", green " << middle.green;
    EXPECT_NE(run.Stderr().find("R3D: 20 lights are on and 16 are shaded at once: lights "), std::string::npos)
        << run.Stderr();
}

}  // namespace
}  // namespace e2e
