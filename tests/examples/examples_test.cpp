// Every example module run as its own test would run in a module's CI:
// vostrel-dev, 60 frames at a fixed frame time, the last one saved. It must
// end with exit code 0 and leave a picture that is neither blank nor all
// sky, and that shows the example's own idea.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr Rect Scene{0, 48, 1280, 800};  // all but the FPS counter

// Mean luminance step between neighbouring pixels of a row. The sky is a
// smooth gradient by height (about 0.01 here); any object on screen brings
// edges (0.5 and more in every example).
double RowEdges(const Image& image, Rect rect) {
    double sum = 0;
    long count = 0;
    for (int y = rect.y0; y < std::min(rect.y1, image.height); ++y)
        for (int x = rect.x0; x + 1 < std::min(rect.x1, image.width); ++x, ++count)
            sum += std::abs(image.Luma(x + 1, y) - image.Luma(x, y));
    return count ? sum / count : 0;
}

using Rgb = std::function<bool(int r, int g, int b)>;

long Count(const Image& image, Rect rect, const Rgb& wanted) {
    long count = 0;
    for (int y = rect.y0; y < std::min(rect.y1, image.height); ++y)
        for (int x = rect.x0; x < std::min(rect.x1, image.width); ++x) {
            const unsigned char* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
            if (wanted(p[0], p[1], p[2])) ++count;
        }
    return count;
}

// Runs of columns in which most of the band's pixels are wanted, ten columns
// wide or more: side by side objects of one colour, counted.
int Runs(const Image& image, Rect band, const Rgb& wanted) {
    int runs = 0;
    int width = 0;
    for (int x = band.x0; x <= band.x1; ++x) {
        const bool on = x < band.x1 && 2 * Count(image, {x, band.y0, x + 1, band.y1}, wanted) > band.y1 - band.y0;
        if (on) {
            ++width;
            continue;
        }
        if (width >= 10) ++runs;
        width = 0;
    }
    return runs;
}

struct Example {
    const char* name;
    // What the last frame must show, beyond not being blank.
    std::function<void(const Image&)> shows;
};

void PrintTo(const Example& example, std::ostream* out) { *out << example.name; }

const Example Examples[] = {
    {"lights",
     [](const Image& shot) {
         // The orange spot and the blue point light each colour the floor.
         constexpr Rect Yard{0, 300, 1280, 800};
         const long warm = Count(shot, Yard, [](int r, int, int b) { return r > b + 60; });
         const long cool = Count(shot, Yard, [](int r, int, int b) { return b > r + 30; });
         EXPECT_GT(warm, 5000) << "no orange spot light";
         EXPECT_GT(cool, 5000) << "no blue point light";
     }},
    {"crowd",
     [](const Image& shot) {
         // Rows upon rows of small cubes: edges everywhere in the field.
         EXPECT_GT(RowEdges(shot, {0, 350, 1280, 800}), 3.0) << "no field of cubes";
     }},
    {"family",
     [](const Image& shot) {
         // Boxes per shelf, counted along a band through each row.
         const Rgb purple = [](int r, int g, int b) { return b > g + 60 && r > g + 40; };
         const Rgb blue = [](int r, int g, int b) { return b > r + 60 && b > g + 30; };
         const Rgb red = [](int r, int g, int b) { return r > g + 80 && r > b + 80; };
         const Rgb yellow = [](int r, int g, int b) { return r > 150 && g > 120 && b < 90; };
         const Rgb green = [](int r, int g, int b) { return g > r + 50 && g > b + 50; };
         EXPECT_EQ(Runs(shot, {300, 215, 1000, 255}, purple), 5) << "row4 should have lost box0";
         EXPECT_EQ(Runs(shot, {300, 295, 1000, 330}, blue), 3) << "row3 should keep its even boxes";
         EXPECT_EQ(Runs(shot, {300, 505, 1000, 545}, red), 7) << "row0 should have gained row4's box0";
         EXPECT_EQ(Count(shot, {300, 150, 1000, 600}, yellow), 0) << "row1 should be gone";
         EXPECT_GT(Count(shot, {300, 360, 1000, 415}, green), 3000) << "row2 should stand";
     }},
    {"input",
     [](const Image& shot) {
         // Untouched, the box stands yellow in the middle of the floor.
         const long yellow = Count(shot, {500, 280, 780, 520}, [](int r, int g, int b) { return r > b + 60 && g > b + 60; });
         EXPECT_GT(yellow, 3000) << "no yellow box";
     }},
    {"crate",
     [](const Image& shot) {
         // The big crate's face is wood: brown, planks and a brace.
         const RegionStats face = Region(shot, {520, 320, 680, 480});
         EXPECT_GT(face.red, face.blue + 50) << "not wood-coloured: rgb " << face.red << " " << face.green << " "
                                             << face.blue;
         EXPECT_GT(face.stddev, 15.0) << "no texture: a flat face";
     }},
    {"hud",
     [](const Image& shot) {
         // Drawn over the scene: the health bar's red fill, the gold count
         // in the top right corner, the crate icon's wood beside it.
         const Rgb red = [](int r, int g, int b) { return r > 180 && g < 90 && b < 90; };
         const Rgb gold = [](int r, int g, int b) { return r > 200 && g > 160 && b < 120; };
         EXPECT_GT(Count(shot, {30, 88, 200, 102}, red), 2000) << "no health bar";
         EXPECT_GT(Count(shot, {1100, 16, 1260, 70}, gold), 100) << "no crate count";
         const RegionStats icon = Region(shot, {1140, 24, 1170, 56});
         EXPECT_GT(icon.red, icon.blue + 40) << "no crate icon";
     }},
    {"shapes",
     [](const Image& shot) {
         // The glowing orb above the row is bright orange; the left
         // floating cube's shadow darkens the floor in front of it, while
         // the right one, set not to cast, leaves the floor there as lit as
         // open floor.
         const RegionStats orb = Region(shot, {632, 295, 652, 315});
         EXPECT_GT(orb.red, 220) << "the orb does not glow";
         EXPECT_GT(orb.red, orb.blue + 120) << "the orb is not orange";
         auto sum = [](const RegionStats& r) { return r.red + r.green + r.blue; };
         const double open = sum(Region(shot, {600, 600, 700, 650}));
         EXPECT_LT(sum(Region(shot, {450, 560, 495, 590})), 0.7 * open) << "no shadow under the left cube";
         EXPECT_GT(sum(Region(shot, {775, 560, 825, 590})), 0.9 * open) << "a shadow under the right cube";
     }},
    {"physics",
     [](const Image& shot) {
         // The tower of ten orange boxes stacked in init still stands after a
         // second of simulation: a tall narrow column of orange in the
         // middle, not a heap on the floor.
         const Rgb orange = [](int r, int g, int b) { return r > 150 && r > g + 60 && g > b + 15; };
         int rows = 0;
         for (int y = 150; y < 600; ++y) rows += Count(shot, {560, y, 720, y + 1}, orange) > 10;
         EXPECT_GT(rows, 250) << "the tower does not stand";
         EXPECT_LT(Count(shot, {0, 560, 1280, 740}, orange), 200) << "orange boxes lie on the floor";
         // Boxes fall from above it.
         const Rgb blue = [](int r, int g, int b) { return b > r + 80 && b > g + 40; };
         EXPECT_GT(Count(shot, Scene, blue), 200) << "no falling boxes";
     }},
    {"sound",
     [](const Image& shot) {
         // The yellow orb the hum comes from, on its way round the yard, and
         // the keys' line at the bottom.
         const Rgb yellow = [](int r, int g, int b) { return r > 180 && g > 150 && b < 90; };
         EXPECT_GT(Count(shot, Scene, yellow), 300) << "no orb";
         EXPECT_LT(Region(shot, {16, 740, 536, 784}).mean, Region(shot, {560, 740, 1000, 784}).mean)
             << "no shaded line of keys";
     }},
};

// Runs a module for 60 frames in vostrel-dev and reads the last frame back;
// nothing when the run or the picture failed (the test has failed then).
std::optional<Image> RunSixtyFrames(const fs::path& module, const std::string& name) {
    HostRun run({}, Assets::None, Program::DevHost);
    const fs::path png = ShotsDir() / ("example-" + name + ".png");
    fs::create_directories(png.parent_path());
    fs::remove(png);
    if (!run.Start({"--module", module.string(), "--assets", VOSTREL_EXAMPLE_ASSETS, "--frames", "60",
                    "--screenshot", png.string(), "--fixed-dt", "0.016"})) {
        ADD_FAILURE() << "vostrel-dev did not start";
        return std::nullopt;
    }
    const int exit_code = run.WaitExit(240s);
    EXPECT_EQ(exit_code, 0) << "stderr:\n" << run.Stderr();
    EXPECT_EQ(OnlyNumber(run.Stdout()), 0UL) << "stdout: [" << run.Stdout() << "]";
    if (exit_code != 0) return std::nullopt;
    std::optional<Image> shot = LoadPng(png);
    EXPECT_TRUE(shot) << "no picture at " << png;
    if (shot) {
        EXPECT_EQ(shot->width, 1280);
        EXPECT_EQ(shot->height, 800);
    }
    return shot;
}

class ExampleRun : public ScreenTest, public ::testing::WithParamInterface<Example> {};

TEST_P(ExampleRun, SixtyFramesEndCleanlyWithItsPicture) {
    const Example& example = GetParam();
    const std::string name = example.name;
    std::optional<Image> shot = RunSixtyFrames(fs::path(VOSTREL_EXAMPLE_MODULES) / ("libexample_" + name + ".so"), name);
    ASSERT_TRUE(shot);
    EXPECT_GT(Region(*shot, Scene).stddev, 10.0) << "a blank picture";
    EXPECT_GT(RowEdges(*shot, Scene), 0.2) << "nothing but sky";
    example.shows(*shot);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRun, ::testing::ValuesIn(Examples),
                         [](const ::testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

// The "nothing but sky" check against a module that draws nothing: its last
// frame is the sky alone, which that check must reject.
class EmptyScene : public ScreenTest {};

TEST_F(EmptyScene, IsNothingButSky) {
    std::optional<Image> shot = RunSixtyFrames(VOSTREL_EMPTY_MODULE, "empty");
    ASSERT_TRUE(shot);
    EXPECT_GT(Region(*shot, Scene).stddev, 10.0) << "the sky's gradient alone passes as not blank";
    EXPECT_LT(RowEdges(*shot, Scene), 0.2);
}

}  // namespace
}  // namespace e2e
