// The input example in the real host, played as a person would: keys held
// and pressed, a mouse button held, the wheel turned. The box is found by
// its colour: every paint the example uses is strongly coloured, while the
// floor is grey.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr Rect Floor{0, 260, 1280, 800};  // below the horizon: the box never leaves it

// The strongly coloured pixels of the floor area: how many, where, what hue.
struct Box {
    long pixels = 0;
    double x = 0;  // mean column
    double red = 0, green = 0, blue = 0;
};

Box FindBox(const Image& image) {
    Box box;
    for (int y = Floor.y0; y < std::min(Floor.y1, image.height); ++y)
        for (int x = Floor.x0; x < std::min(Floor.x1, image.width); ++x) {
            const unsigned char* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
            if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 60) continue;
            ++box.pixels;
            box.x += x;
            box.red += p[0];
            box.green += p[1];
            box.blue += p[2];
        }
    if (box.pixels > 0) {
        box.x /= box.pixels;
        box.red /= box.pixels;
        box.green /= box.pixels;
        box.blue /= box.pixels;
    }
    return box;
}

bool Yellow(const Box& b) { return b.red > b.blue + 60 && b.green > b.blue + 60; }
bool Green(const Box& b) { return b.green > b.red + 40 && b.green > b.blue + 40; }
bool Red(const Box& b) { return b.red > b.green + 60 && b.red > b.blue + 60; }

class InputExample : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped()) return;
        run_ = std::make_unique<HostRun>(VOSTREL_EXAMPLE_INPUT, Assets::Own);
        for (const char* file : {"cube.obj", "cube.mtl"})
            fs::copy_file(fs::path(VOSTREL_EXAMPLE_ASSETS) / file, run_->AssetsDir() / file);
        ASSERT_TRUE(run_->Start());
        std::optional<unsigned long> window = run_->FindWindow();
        ASSERT_TRUE(window) << run_->Stderr();
        window_ = *window;
        // The pointer over the window, where the buttons and the wheel act.
        RunCommand({"xdotool", "mousemove", "--window", std::to_string(window_), "640", "120"});
    }

    void TearDown() override {
        if (!run_ || !run_->Running()) return;
        SendKey(window_, "Escape");
        EXPECT_EQ(run_->WaitExit(), 0) << "stderr:\n" << run_->Stderr();
    }

    Box Shot(const std::string& name) {
        std::optional<Image> image = Screenshot(window_, ShotsDir() / ("input-example-" + name + ".png"));
        EXPECT_TRUE(image) << "no screenshot " << name;
        return image ? FindBox(*image) : Box{};
    }

    // Shoots until `condition` holds on the box; the last box seen.
    Box WaitFor(const std::string& name, const std::function<bool(const Box&)>& condition) {
        Box box;
        WaitUntil([&] { return condition(box = Shot(name)); }, 30s, 0ms);
        return box;
    }

    std::unique_ptr<HostRun> run_;
    unsigned long window_ = 0;
};

TEST_F(InputExample, KeysButtonsAndTheWheelDriveTheBox) {
    const Box start = WaitFor("start", [](const Box& b) { return b.pixels > 2000; });
    ASSERT_GT(start.pixels, 2000) << "no box on the floor";
    EXPECT_TRUE(Yellow(start)) << "rgb " << start.red << " " << start.green << " " << start.blue;

    // A held key moves it while held: A is to the left.
    SendKeyDown(window_, "a");
    const Box moved = WaitFor("moved", [&](const Box& b) { return b.x < start.x - 80; });
    SendKeyUp(window_, "a");
    EXPECT_LT(moved.x, start.x - 80) << "holding A did not move the box left";

    // A pressed digit, read from the key queue, paints it.
    SendKey(window_, "3");
    const Box painted = WaitFor("painted", Green);
    EXPECT_TRUE(Green(painted)) << "rgb " << painted.red << " " << painted.green << " " << painted.blue;

    // The left button tints it red while held, and only then.
    RunCommand({"xdotool", "mousedown", "1"});
    const Box held = WaitFor("held", Red);
    RunCommand({"xdotool", "mouseup", "1"});
    EXPECT_TRUE(Red(held)) << "rgb " << held.red << " " << held.green << " " << held.blue;
    EXPECT_TRUE(Green(WaitFor("released", Green))) << "the tint stayed after the button was released";

    // The wheel grows it.
    const Box before = Shot("small");
    RunCommand({"xdotool", "click", "--repeat", "6", "--delay", "30", "4"});
    const Box grown = WaitFor("grown", [&](const Box& b) { return b.pixels > before.pixels * 3 / 2; });
    EXPECT_GT(grown.pixels, before.pixels * 3 / 2) << "the wheel did not grow the box";
}

}  // namespace
}  // namespace e2e
