// Colour packing and formatted text buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "raylib.h"

namespace {

// Checks that colours survive packing into an int and back, and how long the text returned by
// TextFormat stays usable. ColorToInt gives a signed int while GetColor takes an unsigned one, so
// the tests cast between them and rely on the bits staying the same. The text tests hold on to
// earlier pointers across later calls to see which buffers change.
bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

struct PackCase {
    Color color;
    int packed;
};

TEST(Colors, PacksRedIntoTheHighByte) {
    // Colours with red of 0x80 or more come out negative: {255, 255, 221, 255} packs to
    // 0xFFFFDDFF, which as a signed int is -8705.
    const PackCase cases[] = {
        {WHITE, -1},
        {BLACK, 0x000000FF},
        {BLANK, 0},
        {Color{255, 0, 0, 255}, static_cast<int>(0xFF0000FFu)},
        {Color{0x12, 0x34, 0x56, 0x78}, 0x12345678},
        {Color{255, 255, 221, 255}, -8705},
        {Color{0, 0, 0, 0x80}, 0x80},
        {Color{0x80, 0, 0, 0}, static_cast<int>(0x80000000u)},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.color.r) << "," << int(c.color.g) << ","
                                        << int(c.color.b) << "," << int(c.color.a));
        EXPECT_EQ(ColorToInt(c.color), c.packed);
        EXPECT_TRUE(Same(GetColor(static_cast<unsigned int>(c.packed)), c.color));
    }
}

TEST(Colors, NegativeIntsUnpackAsHighRed) {
    EXPECT_TRUE(Same(GetColor(static_cast<unsigned int>(-1)), WHITE));
    EXPECT_TRUE(Same(GetColor(static_cast<unsigned int>(-8705)), Color{255, 255, 221, 255}));
    EXPECT_TRUE(Same(GetColor(static_cast<unsigned int>(-256)), Color{255, 255, 255, 0}));
}

TEST(Colors, EveryChannelRoundTrips) {
    // Steps of 17 reach both ends of the range, as 15 * 17 = 255.
    for (int v = 0; v < 256; v += 17) {
        auto b = static_cast<unsigned char>(v);
        for (Color c : {Color{b, 0, 0, 0}, Color{0, b, 0, 0}, Color{0, 0, b, 0}, Color{0, 0, 0, b},
                        Color{b, static_cast<unsigned char>(255 - v), b, 255}}) {
            EXPECT_TRUE(Same(GetColor(static_cast<unsigned int>(ColorToInt(c))), c)) << v;
        }
    }
}

TEST(TextFormat, SeveralResultsStayAlive) {
    const char* a = TextFormat("%s/%s", "/work", "assets");
    const char* b = TextFormat("%d-%d", 1, 2);
    const char* c = TextFormat("%.2f", 1.5);
    const char* d = TextFormat("%2i FPS", 7);
    EXPECT_STREQ(a, "/work/assets");
    EXPECT_STREQ(b, "1-2");
    EXPECT_STREQ(c, "1.50");
    EXPECT_STREQ(d, " 7 FPS");
    // A fifth call reuses the oldest buffer; the three others are untouched.
    const char* e = TextFormat("%s", "fifth");
    // The pointers are compared, not the text: a now reads "fifth". A result therefore lasts
    // through three further calls and must be copied to outlive a fourth.
    EXPECT_EQ(e, a);
    EXPECT_STREQ(b, "1-2");
    EXPECT_STREQ(c, "1.50");
    EXPECT_STREQ(d, " 7 FPS");
}

TEST(TextFormat, LongOutputIsCutAndMarked) {
    std::string longText(3000, 'x');
    const char* r = TextFormat("%s", longText.c_str());
    size_t length = std::strlen(r);
    // The 3000 characters do not fit, so the text stops short of 1024 characters and its last
    // three are dots.
    EXPECT_LT(length, 1024u);
    EXPECT_GT(length, 1000u);
    EXPECT_EQ(std::string(r + length - 3), "...");
}

}  // namespace
