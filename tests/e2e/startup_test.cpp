// The shipped host and module, started as a person would start them.
#include <gtest/gtest.h>

#include "harness.h"

namespace e2e {
namespace {

class HostStartup : public ScreenTest {};

TEST_F(HostStartup, OpensTheWindowPrintsZeroAndClosesOnEscape) {
    HostRun run(GameModule(), Assets::RepoLink);
    ASSERT_TRUE(run.Start());
    std::optional<unsigned long> window = run.FindWindow();
    ASSERT_TRUE(window) << "no window titled \"Vostrel v0.0.0\"; stderr:\n" << run.Stderr();

    std::optional<Geometry> geometry = WindowGeometry(*window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 1280);
    EXPECT_EQ(geometry->height, 800);

    // The loader's number is printed before init; the window is up earlier,
    // so wait for it rather than expect it at once.
    EXPECT_TRUE(WaitUntil([&] { return OnlyNumber(run.Stdout()).has_value(); }, 15s)) << run.Stdout();

    SendKey(*window, "Escape");
    EXPECT_EQ(run.WaitExit(), 0) << "stderr:\n" << run.Stderr();
    EXPECT_EQ(OnlyNumber(run.Stdout()), 0UL) << "stdout: [" << run.Stdout() << "]";
}

TEST_F(HostStartup, WithoutAnyAssetsDirectoryWarnsAboutTheModelAndRuns) {
    HostRun run(GameModule(), Assets::None);
    ASSERT_TRUE(run.Start());
    std::optional<unsigned long> window = run.FindWindow();
    ASSERT_TRUE(window) << run.Stderr();

    // The sample's init loads "base.fbx" relative to the unchanged working
    // directory; the renderer warns and the frames go on.
    EXPECT_TRUE(WaitUntil([&] { return run.Stderr().find("base.fbx") != std::string::npos; }, 15s))
        << "stderr:\n" << run.Stderr();
    EXPECT_FALSE(WaitUntil([&] { return !run.Running(); }, 500ms)) << "the host stopped; stderr:\n" << run.Stderr();

    SendKey(*window, "Escape");
    EXPECT_EQ(run.WaitExit(), 0) << "stderr:\n" << run.Stderr();
    EXPECT_EQ(OnlyNumber(run.Stdout()), 0UL) << "stdout: [" << run.Stdout() << "]";
}

}  // namespace
}  // namespace e2e
