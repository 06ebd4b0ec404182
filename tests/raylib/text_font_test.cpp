// Text without a window: UTF-8 decoding, and the measuring a module centres
// and right-aligns with (FreeType metrics of the default font, no GL).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "raylib.h"

namespace {

struct Utf8Case {
    const char* what;
    std::string text;
    int codepoint;
    int size;  // bytes the character takes
};

TEST(Utf8, EachSequenceDecodesOrBecomesTheReplacementCharacter) {
    const Utf8Case cases[] = {
        {"ASCII", "A", 'A', 1},
        {"two bytes: e acute", "\xc3\xa9", 0xE9, 2},
        {"two bytes: sharp s", "\xc3\x9f", 0xDF, 2},
        {"three bytes: euro", "\xe2\x82\xac", 0x20AC, 3},
        {"four bytes: U+1F600", "\xf0\x9f\x98\x80", 0x1F600, 4},
        {"empty", "", 0, 0},
        {"a stray continuation byte", "\x80" "A", 0xFFFD, 1},
        {"a byte no sequence starts with", "\xff", 0xFFFD, 1},
        {"a sequence cut by the end", "\xe2\x82", 0xFFFD, 1},
        {"a sequence cut by ASCII", "\xe2" "A", 0xFFFD, 1},
        {"an overlong slash", "\xc0\xaf", 0xFFFD, 1},
        {"a UTF-16 surrogate", "\xed\xa0\x80", 0xFFFD, 1},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 0xFFFD, 1},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.what);
        int size = -1;
        EXPECT_EQ(GetCodepointNext(c.text.c_str(), &size), c.codepoint);
        EXPECT_EQ(size, c.size);
    }
}

class Measure : public testing::Test {
protected:
    void SetUp() override {
        font = GetFontDefault();
        ASSERT_TRUE(IsFontValid(font)) << "the default font did not load";
    }
    Font font{};
};

TEST_F(Measure, WidthGrowsWithTheTextAndHeightWithItsLines) {
    const Vector2 one = MeasureTextEx(font, "Score", 32, 0);
    const Vector2 two = MeasureTextEx(font, "ScoreScore", 32, 0);
    const Vector2 lines = MeasureTextEx(font, "Score\nScore", 32, 0);
    EXPECT_GT(one.x, 32.0f);
    EXPECT_NEAR(two.x, 2 * one.x, 1.0f);
    EXPECT_FLOAT_EQ(lines.x, one.x);
    EXPECT_FLOAT_EQ(lines.y, 2 * one.y);
    // A line is about as high as the size asks (DejaVu's line gap: 1.16 em).
    EXPECT_NEAR(one.y, 32 * 1.16f, 2.0f);
    // Twice the size, about twice the width: glyphs are made at each size.
    EXPECT_NEAR(MeasureTextEx(font, "Score", 64, 0).x, 2 * one.x, 3.0f);
    // Spacing goes between characters: four gaps in five.
    EXPECT_NEAR(MeasureTextEx(font, "Score", 32, 2.5f).x, one.x + 4 * 2.5f, 0.01f);
}

TEST_F(Measure, SizesOutsideTheRangeMeasureWhatTheyDraw) {
    for (float nothing : {0.0f, -5.0f, 0.4f, NAN}) {
        SCOPED_TRACE(nothing);
        const Vector2 box = MeasureTextEx(font, "Score", nothing, 0);
        EXPECT_EQ(box.x, 0.0f);
        EXPECT_EQ(box.y, 0.0f);
    }
    const Vector2 largest = MeasureTextEx(font, "Score", 512, 0);
    const Vector2 huge = MeasureTextEx(font, "Score", 1.0e9f, 0);
    EXPECT_FLOAT_EQ(huge.x, largest.x);
    EXPECT_FLOAT_EQ(huge.y, largest.y);
}

TEST_F(Measure, InvalidUtf8MeasuresAsReplacementCharacters) {
    EXPECT_FLOAT_EQ(MeasureTextEx(font, "a\xff" "b", 20, 0).x, MeasureTextEx(font, "a\xef\xbf\xbd" "b", 20, 0).x);
}

TEST(Fonts, AFileThatIsNoFontGivesNoFont) {
    EXPECT_FALSE(IsFontValid(LoadFont("/no/such/font.ttf")));
    EXPECT_FALSE(IsFontValid(LoadFont("/etc/hostname")));
}

}  // namespace
