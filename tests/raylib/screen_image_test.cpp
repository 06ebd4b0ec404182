// A good window reports no error; the back buffer can be read and saved;
// a fixed frame time is what GetFrameTime reports.
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "raylib.h"
#include "screen_policy.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

constexpr int Width = 320;
constexpr int Height = 200;

class HostWindow : public testing::Test {
protected:
    void SetUp() override {
        // The display check comes before InitWindow, so a machine without a display never tries to
        // open a window.
        if (!testsupport::DisplaySet()) VOSTREL_NO_DISPLAY("needs an X display");
        InitWindow(Width, Height, "screen image");
        ASSERT_TRUE(IsWindowReady());
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp skipped or a test stopped at a fatal assertion,
        // so a fixed frame time is cleared on those paths too.
        SetFixedFrameTime(0.0f);
        CloseWindow();
    }

    // Red above, blue below: the rows' order shows in the picture.
    static void DrawRedOverBlue() {
        ClearBackground(BLUE_ISH);
        glEnable(GL_SCISSOR_TEST);
        // Scissor coordinates count from the bottom, so starting at half height selects the upper
        // half. With 200 rows that is y 100 and height 100; with 201 the subtraction gives the top
        // the odd row, height 101.
        glScissor(0, GetRenderHeight() / 2, GetRenderWidth(), GetRenderHeight() - GetRenderHeight() / 2);
        ClearBackground(Color{200, 10, 20, 0});  // alpha 0: the picture stays opaque
        glDisable(GL_SCISSOR_TEST);
    }
    static constexpr Color BLUE_ISH{10, 20, 200, 255};
};

const unsigned char* PixelAt(const unsigned char* rgba, int width, int x, int y) {
    // Rows are packed at four bytes per pixel with no padding. In a 320-wide image, pixel (5, 5)
    // starts at byte (5 * 320 + 5) * 4 = 6420.
    return rgba + (static_cast<std::size_t>(y) * width + x) * 4;
}

TEST_F(HostWindow, AGoodWindowHasNoError) { EXPECT_STREQ(GetWindowError(), ""); }

TEST_F(HostWindow, TheBackBufferIsReadTopRowFirstAndOpaque) {
    BeginDrawing();
    DrawRedOverBlue();
    // The read must come before EndDrawing, because a buffer swap leaves the back buffer's
    // contents undefined.
    Image image = LoadImageFromScreen();
    EndDrawing();
    ASSERT_NE(image.data, nullptr);
    EXPECT_EQ(image.width, GetRenderWidth());
    EXPECT_EQ(image.height, GetRenderHeight());
    EXPECT_EQ(image.format, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    const auto* rgba = static_cast<const unsigned char*>(image.data);
    const unsigned char* top = PixelAt(rgba, image.width, 5, 5);
    const unsigned char* bottom = PixelAt(rgba, image.width, 5, image.height - 5);
    EXPECT_EQ((std::vector<int>{top[0], top[1], top[2], top[3]}), (std::vector<int>{200, 10, 20, 255}));
    EXPECT_EQ((std::vector<int>{bottom[0], bottom[1], bottom[2], bottom[3]}),
              (std::vector<int>{10, 20, 200, 255}));
    UnloadImage(image);
}

TEST_F(HostWindow, ExportWritesAPngThatReadsBackTheSame) {
    BeginDrawing();
    DrawRedOverBlue();
    Image image = LoadImageFromScreen();
    EndDrawing();
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const std::string png = (dir / ("vostrel-screen-" + std::to_string(getpid()) + ".png")).string();
    const std::string jpg = (dir / ("vostrel-screen-" + std::to_string(getpid()) + ".jpg")).string();
    ASSERT_TRUE(ExportImage(image, png.c_str()));
    EXPECT_FALSE(ExportImage(image, jpg.c_str())) << "only PNG is written";
    EXPECT_FALSE(std::filesystem::exists(jpg));
    EXPECT_FALSE(ExportImage(image, "/nonexistent-directory/x.png"));

    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand the pixels to RGBA whatever the file holds, so the buffer has
    // the same layout as image.data.
    unsigned char* read = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, image.width);
    EXPECT_EQ(h, image.height);
    EXPECT_EQ(std::memcmp(read, image.data, static_cast<std::size_t>(w) * h * 4), 0);
    stbi_image_free(read);
    std::filesystem::remove(png);
    UnloadImage(image);
}

TEST_F(HostWindow, AFixedFrameTimeIsReportedEveryFrameUntilCleared) {
    SetTargetFPS(200);  // real frames of about 5 ms, far from the fixed value
    SetFixedFrameTime(0.125f);
    for (int i = 0; i < 3; ++i) {
        BeginDrawing();
        EndDrawing();
        // 0.125 is a power of two and exact in a float, so plain equality is enough.
        EXPECT_EQ(GetFrameTime(), 0.125f);
    }
    SetFixedFrameTime(0.0f);
    BeginDrawing();
    EndDrawing();
    EXPECT_GT(GetFrameTime(), 0.0f);
    // The limit lies below 0.125, so a fixed value that was still in force would fail here.
    EXPECT_LT(GetFrameTime(), 0.1f);
    // TearDown does not reset the frame cap, so the test has to.
    SetTargetFPS(0);
}

}  // namespace
