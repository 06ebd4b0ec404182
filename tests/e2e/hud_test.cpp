// What a module draws over the scene, read back from a real window the way a
// player sees it: a counted run of vostrel-dev with a module that draws a
// HUD, its last frame saved, the text read by OCR (tesseract) and the shapes
// judged by their pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// One run shared by the cases below: a frame takes seconds on llvmpipe.
class Hud : public ScreenTest {
protected:
    static void SetUpTestSuite() {
        run_ = new HostRun(FixtureModule("fixture_hud"), Assets::Own, Program::DevHost);
        // The image the module loads: a flat colour a pixel test can find.
        RunCommand({"convert", "-size", "32x32", "xc:#2060ff", (run_->AssetsDir() / "logo.png").string()});
        png_ = run_->Base() / "hud.png";
        if (!run_->Start({"--frames", "5", "--fixed-dt", "0.016", "--screenshot", png_.string()})) return;
        exit_code_ = run_->WaitExit(90s);
        if (std::optional<Image> shot = LoadPng(png_)) {
            shot_ = new Image(*shot);
            fs::create_directories(ShotsDir());
            fs::copy_file(png_, ShotsDir() / "hud.png", fs::copy_options::overwrite_existing);
        }
    }
    static void TearDownTestSuite() {
        delete shot_;
        delete run_;
    }
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(exit_code_, 0) << "stderr:\n" << run_->Stderr();
        ASSERT_NE(shot_, nullptr) << "no readable PNG at " << png_;
    }

    // The text tesseract reads in `rect`, scaled up three times first (its
    // reading is best for letters some 30 px and more high). The German
    // model reads umlauts, "ß" and "€", which the English one drops.
    static std::string Read(Rect rect) {
        const fs::path crop = run_->Base() / ("crop-" + std::to_string(rect.x0) + "-" + std::to_string(rect.y0) + ".png");
        RunCommand({"convert", png_.string(), "-crop",
                    std::to_string(rect.x1 - rect.x0) + "x" + std::to_string(rect.y1 - rect.y0) + "+" +
                        std::to_string(rect.x0) + "+" + std::to_string(rect.y0),
                    "+repage", "-resize", "300%", crop.string()});
        std::string text = RunCommand({"tesseract", crop.string(), "stdout", "--psm", "7", "-l", "deu"}, 30s).out;
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\f')) text.pop_back();
        return text;
    }

    static HostRun* run_;
    static fs::path png_;
    static int exit_code_;
    static Image* shot_;
};

HostRun* Hud::run_ = nullptr;
fs::path Hud::png_;
int Hud::exit_code_ = -1;
Image* Hud::shot_ = nullptr;

TEST_F(Hud, TextReadsBackExactlyWhereItWasDrawn) {
    EXPECT_EQ(Read({50, 50, 700, 125}), "Score: 1234");
    EXPECT_EQ(Read({50, 140, 700, 215}), "Grüße für Björn: 5 €");
    // Centred with the measured box: the word and nothing else on its row.
    EXPECT_EQ(Read({440, 295, 840, 385}), "PAUSED");
    // Crisp at the sizes a HUD uses, the smallest and a large one.
    EXPECT_EQ(Read({50, 645, 350, 667}), "Small print: 12 px");
    EXPECT_EQ(Read({50, 665, 550, 785}), "Big 96");
    // Left of the text, the panel alone: one flat colour.
    EXPECT_LT(Region(*shot_, {40, 40, 58, 240}).stddev, 1.0);
}

// How far a region's mean colour lies from (red, green, blue), 0..441.
double Distance(const Image& shot, Rect rect, double red, double green, double blue) {
    const RegionStats stats = Region(shot, rect);
    return std::hypot(stats.red - red, stats.green - green, stats.blue - blue);
}

struct ShapeCase {
    const char* what;
    Rect inside;   // covered by the shape
    Rect outside;  // just beside it, or in its hole: not covered
    double red, green, blue;
};

TEST_F(Hud, ShapesAndTheImageCoverTheirPixelsAndNoOthers) {
    const ShapeCase cases[] = {
        {"filled rectangle", {822, 62, 1018, 158}, {822, 162, 1018, 196}, 255, 0, 0},
        {"outline 8 px inside its rectangle", {821, 201, 827, 299}, {832, 212, 1008, 288}, 0, 255, 0},
        {"line 10 px thick round y = 600", {70, 596, 690, 604}, {70, 607, 690, 613}, 255, 255, 0},
        {"circle, against the corner of its square", {900, 430, 940, 470}, {861, 391, 871, 401}, 0, 0, 255},
        {"image stretched to 128 x 128", {1084, 424, 1204, 544}, {1084, 550, 1204, 560}, 0x20, 0x60, 0xff},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_LT(Distance(*shot_, c.inside, c.red, c.green, c.blue), 10.0);
        EXPECT_GT(Distance(*shot_, c.outside, c.red, c.green, c.blue), 100.0);
    }
}

// Pixels of a strong colour, as the counter's green, orange or red digits
// are; the sky and the grey floor have none.
long Vivid(const Image& shot, Rect rect) {
    long count = 0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x) {
            const unsigned char* p = &shot.rgb[(static_cast<std::size_t>(y) * shot.width + x) * 3];
            count += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 100;
        }
    return count;
}

TEST_F(Hud, TheFPSCounterMovesOverTheHud) {
    // Its digits where the module put it; at (10, 10) the sky alone.
    EXPECT_GT(Vivid(*shot_, {1120, 740, 1220, 770}), 50);
    EXPECT_EQ(Vivid(*shot_, {10, 10, 110, 40}), 0);
}

TEST_F(Hud, BadInputIsReportedAndTheGameGoesOn) {
    const std::string err = run_->Stderr();
    EXPECT_NE(err.find("Draw.Rectangle: called outside tick, draws nothing"), std::string::npos) << err;
    EXPECT_NE(err.find("Font.Load: could not load \"no-such-font.ttf\" as font \"missing\": no such file"),
              std::string::npos)
        << err;
    // The magenta screen init drew shows nowhere, not even where nothing
    // else was drawn.
    EXPECT_GT(Distance(*shot_, {300, 615, 700, 635}, 255, 0, 255), 150.0);
}

}  // namespace
}  // namespace e2e
