// The frame number and the random source as a module calls them: a seed
// gives one sequence every time, the bounds hold, and what no game means is
// refused as an argument error.
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <vector>

#include "bridge_fixture.h"

namespace {

class RunEntries : public BridgeTest {
protected:
    // The base set-up runs first, and the extra entries are in place before a test body calls Func
    // or Op.
    void SetUp() override {
        BridgeTest::SetUp();
        World::RegisterExtraEntries();
    }

    // Seeding comes first, so the 64 draws do not depend on what ran before. With 1,000,001
    // possible values per draw, two different sequences agree in all 64 places only by a
    // negligible chance, which lets the tests demand inequality.
    static std::vector<int> Draws(int seed) {
        Func("Random.SetSeed", {seed});
        std::vector<int> draws;
        for (int i = 0; i < 64; ++i) draws.push_back(OpAs<int>("Random.Integer", {0, 1'000'000}));
        return draws;
    }
};

TEST_F(RunEntries, ASeedGivesTheSameSequenceEachTimeAndAnotherSeedAnother) {
    const std::vector<int> first = Draws(42);
    EXPECT_EQ(Draws(42), first);
    EXPECT_NE(Draws(43), first);
    EXPECT_NE(Draws(-42), first) << "negative seeds are seeds of their own";
    // Floats come from the same sequence: a seed repeats them as well.
    Func("Random.SetSeed", {7});
    const float a = OpAs<float>("Random.Float", {});
    // Seeding again rewinds the sequence; without it the second float would be the next draw, not
    // the first.
    Func("Random.SetSeed", {7});
    EXPECT_EQ(OpAs<float>("Random.Float", {}), a);
}

struct Bounds {
    int low, high;
};

class RandomBounds : public RunEntries, public ::testing::WithParamInterface<Bounds> {};

TEST_P(RandomBounds, EveryDrawLiesWithinBothIncluded) {
    const auto [low, high] = GetParam();
    Func("Random.SetSeed", {1});
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = OpAs<int>("Random.Integer", {low, high});
        ASSERT_GE(v, low);
        ASSERT_LE(v, high);
        sawLow |= v == low;
        sawHigh |= v == high;
    }
    // Narrow ranges show both ends within these draws.
    if (static_cast<long long>(high) - low < 8) {
        // The width is taken in long long because INT_MAX - INT_MIN is 4294967295, too large for
        // int. The widest range that gets here is -2 to 2: five values, so 2000 draws practically
        // cannot miss an end.
        EXPECT_TRUE(sawLow);
        EXPECT_TRUE(sawHigh);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomBounds,
                         ::testing::Values(Bounds{3, 3}, Bounds{-2, 2}, Bounds{0, 1}, Bounds{INT_MIN, INT_MAX},
                                           Bounds{INT_MAX - 1, INT_MAX}, Bounds{INT_MIN, INT_MIN + 3}));

TEST_F(RunEntries, FloatsLieInZeroToOneAndSpreadOverIt) {
    Func("Random.SetSeed", {99});
    double sum = 0.0;
    float smallest = 1.0f, largest = 0.0f;
    constexpr int Count = 20000;
    for (int i = 0; i < Count; ++i) {
        const float v = OpAs<float>("Random.Float", {});
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    // The mean of 20000 even draws strays by about 0.002 (0.289 divided by the root of 20000), so
    // 0.02 leaves roughly ten times that.
    EXPECT_NEAR(sum / Count, 0.5, 0.02);
    EXPECT_LT(smallest, 0.01f);
    EXPECT_GT(largest, 0.99f);
}

TEST_F(RunEntries, ABoundBelowTheOtherIsAnArgumentError) {
    try {
        Op("Random.Integer", {5, 4});
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Random.Integer: argument 2 must be at least argument 1 (5), got 4");
    }
    // std::any_cast wants the exact type and converts nothing: a float or an unsigned where an int
    // is read throws, even when the value would fit.
    EXPECT_THROW(Op("Random.Integer", {1.0f, 4}), std::bad_any_cast);
    EXPECT_THROW(Func("Random.SetSeed", {7u}), std::bad_any_cast);
}

}  // namespace
