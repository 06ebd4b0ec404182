// Comparing the last frame with a golden picture: the last bits of shading
// pass, any larger change fails, and the difference picture shows where.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PictureCompare.h"

namespace {

using Dev::Picture;

// Owns the bytes, four to a pixel with alpha last.
struct Pixels {
    int width, height;
    std::vector<std::uint8_t> rgba;
    // Hands on a bare pointer into rgba, so keep these Pixels alive and their vector unresized
    // while the Picture is in use.
    Picture View() const { return Picture{width, height, rgba.data()}; }
};

// A gradient, so every pixel is different from its neighbours.
Pixels Golden(int width = 8, int height = 4) {
    Pixels p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
    for (std::size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = static_cast<std::uint8_t>((i * 37) % 200 + 20);
    // Has to follow the gradient, because it overwrites every fourth byte: alpha becomes 255 while
    // the colours stay within 20 to 219.
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

struct Change {
    const char* name;
    std::size_t byte;  // which byte of the frame changes
    int by;            // and by how much
    int tolerance;
    long long changed;  // pixels counted as changed
    // Largest difference in a colour channel, reported even when the tolerance lets it pass: 8
    // under a tolerance of 8 gives changed 0 and largest 8.
    int largest;
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

// Takes the name Compare in this namespace, so the function under test has to be called as
// Dev::Compare.
class Compare : public ::testing::TestWithParam<Change> {};

TEST_P(Compare, CountsThePixelsBeyondTheTolerance) {
    const Change& c = GetParam();
    const Pixels golden = Golden();
    Pixels frame = golden;
    // The sum is an int and the cast would wrap past 0 or 255, giving another difference than
    // `by`. The cases stay inside: byte 38 is 26 and goes to 17.
    frame.rgba[c.byte] = static_cast<std::uint8_t>(frame.rgba[c.byte] + c.by);
    const Dev::Comparison result = Dev::Compare(frame.View(), golden.View(), c.tolerance);
    EXPECT_TRUE(result.sameSize);
    EXPECT_EQ(result.changed, c.changed);
    EXPECT_EQ(result.largest, c.largest);
}

// Bytes are written as 4 * pixel + channel, so 4 * 31 + 1 is the green of the last of 32 pixels.
// AlphaAlone expects even a change of 200 to be ignored at tolerance 0.
INSTANTIATE_TEST_SUITE_P(
    Changes, Compare,
    ::testing::Values(Change{"Nothing", 0, 0, 0, 0, 0},
                      Change{"LastBitsOfRed", 4 * 9, 8, 8, 0, 8},
                      Change{"JustBeyondInBlue", 4 * 9 + 2, -9, 8, 1, 9},
                      Change{"OneLevelWithNoTolerance", 4 * 31 + 1, 1, 0, 1, 1},
                      Change{"AlphaAlone", 4 * 5 + 3, -200, 0, 0, 0},
                      Change{"ALargeChangeUnderTheLargestTolerance", 4 * 2, 60, 255, 0, 60}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// At tolerance 255 no colour difference can count, so the size alone has to tell the pictures
// apart, by width and by height.
TEST(CompareSizes, PicturesOfAnotherSizeDiffer) {
    const Pixels golden = Golden(8, 4), wider = Golden(9, 4), taller = Golden(8, 5);
    EXPECT_FALSE(Dev::Compare(wider.View(), golden.View(), 255).sameSize);
    EXPECT_FALSE(Dev::Compare(taller.View(), golden.View(), 255).sameSize);
}

TEST(DifferenceImage, ChangedPixelsAreRedOverADimGreyGolden) {
    const Pixels golden = Golden();
    Pixels frame = golden;
    frame.rgba[4 * 10 + 1] = static_cast<std::uint8_t>(frame.rgba[4 * 10 + 1] + 50);  // pixel 10, green
    frame.rgba[4 * 11] = static_cast<std::uint8_t>(frame.rgba[4 * 11] + 3);            // pixel 11, within 8
    const std::vector<std::uint8_t> out = Dev::DifferenceImage(frame.View(), golden.View(), 8);
    // Stops here on a wrong size, since the loop runs over `out` and would pass on an empty one.
    ASSERT_EQ(out.size(), golden.rgba.size());
    for (std::size_t pixel = 0; pixel < out.size() / 4; ++pixel) {
        SCOPED_TRACE(pixel);
        const std::uint8_t* o = &out[pixel * 4];
        EXPECT_EQ(o[3], 255);
        if (pixel == 10) {
            EXPECT_EQ(o[0], 128 + 50);
            EXPECT_EQ(o[1], 0);
            EXPECT_EQ(o[2], 0);
        } else {
            EXPECT_EQ(o[0], o[1]);
            EXPECT_EQ(o[1], o[2]);
            // Golden pixel 1 is 168, 205, 42, which averages 138, so a plain grey copy would break
            // this bound.
            EXPECT_LE(o[0], 85) << "the golden picture is not dimmed";
        }
    }
}

}  // namespace
