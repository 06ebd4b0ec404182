// The automatic render scale under frames of known cost: a fixed part plus
// a part that grows with the pixels shaded (scale squared), with jitter. It
// comes down to the largest scale that keeps frames under the target, stays
// there (no swinging between two steps), finds room left by a fixed cost,
// and follows a change of load.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "auto_scale.h"
#include "render_settings.h"

namespace {

using r3d::AutoScale;

struct Cost {
    double fixedMs;
    double pixelMs;  // at scale 1
    double Frame(float scale) const { return fixedMs + pixelMs * scale * scale; }
};

// The scales of `frames` frames, starting at `scale`, each frame's time
// jittered by up to `jitter` (a fraction) either way.
std::vector<float> Frames(AutoScale& a, float scale, const Cost& cost, int frames, double jitter, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-jitter, jitter);
    std::vector<float> scales;
    for (int i = 0; i < frames; ++i) {
        scale = a.Next(scale, cost.Frame(scale) * (1.0 + noise(random)), r3d::MinRenderScale, r3d::MaxRenderScale);
        scales.push_back(scale);
    }
    return scales;
}

int Changes(const std::vector<float>& scales, std::size_t from) {
    int n = 0;
    for (std::size_t i = from + 1; i < scales.size(); ++i) n += scales[i] != scales[i - 1];
    return n;
}

// The largest grid scale whose frame is under the target.
float Best(const Cost& cost, double target) {
    float best = 0.5f;
    for (int step = 10; step <= 20; ++step)
        if (cost.Frame(step * 0.05f) <= target) best = step * 0.05f;
    return best;
}

struct Case {
    const char* what;
    Cost cost;
    double target;
};

TEST(AutoScale, SettlesUnderTheTargetNearTheBestScaleAndStays) {
    const Case cases[] = {
        {"all pixels, far over", {0.0, 50.0}, 25.0},
        {"the real game's kind", {6.0, 40.0}, 25.0},
        {"a little over", {2.0, 26.0}, 25.0},
        {"under at full scale", {2.0, 15.0}, 25.0},
        {"over even at half", {20.0, 40.0}, 25.0},
    };
    for (const Case& c : cases) {
        AutoScale a;
        a.SetTarget((float)c.target);
        // Some 4 s of frames at about the target's rate.
        std::vector<float> scales = Frames(a, 1.0f, c.cost, 160, 0.02);
        const float settled = scales.back();
        // Settled within the first 100 frames (2.5 s at 25 ms): no change after.
        EXPECT_EQ(Changes(scales, 100), 0) << c.what;
        const float best = Best(c.cost, c.target * 0.97);
        if (c.cost.Frame(0.5f) > c.target) {
            EXPECT_EQ(settled, 0.5f) << c.what << ": as low as it goes";
        } else {
            EXPECT_LE(c.cost.Frame(settled), c.target * 1.03) << c.what << ": settled at " << settled;
            EXPECT_GE(settled, best - 0.051f) << c.what << ": settled at " << settled << ", best " << best;
        }
    }
}

// Jitter of 10 % around the target's edge makes no swinging: few moves,
// never back and forth between two scales over and over.
TEST(AutoScale, JitterDoesNotMakeItSwing) {
    const Cost cost{4.0, 30.0};
    for (unsigned seed = 1; seed <= 5; ++seed) {
        AutoScale a;
        a.SetTarget(25.0f);
        std::vector<float> scales = Frames(a, 1.0f, cost, 800, 0.10, seed);
        EXPECT_LE(Changes(scales, 100), 4) << "seed " << seed;
    }
}

// Frames mostly of fixed cost: the pixel-bound test never lets the scale up
// from 0.85, but probes every few seconds find that each step up fits, and
// the scale climbs to full.
TEST(AutoScale, ProbesFindRoomAFixedCostLeaves) {
    AutoScale a;
    a.SetTarget(25.0f);
    const Cost cost{19.0, 4.0};
    std::vector<float> scales = Frames(a, 0.85f, cost, 1500, 0.0);
    EXPECT_EQ(scales.back(), 1.0f);
    for (std::size_t i = 1; i < scales.size(); ++i) ASSERT_GE(scales[i], scales[i - 1]) << "frame " << i;
}

// A probe that does not fit is taken back, and tried again ever more
// rarely: over a minute at the edge, a few tries, each one step, never
// further.
TEST(AutoScale, AFailedProbeIsTakenBackAndTriedMoreRarely) {
    AutoScale a;
    a.SetTarget(25.0f);
    const Cost cost{10.0, 16.0};  // 0.9 fits (22.96), 0.95 does not (24.44)
    std::vector<float> scales = Frames(a, 0.9f, cost, 2500, 0.0);
    int probes = 0, over = 0;
    for (std::size_t i = 1; i < scales.size(); ++i) {
        over += scales[i] > 0.925f;
        ASSERT_LE(scales[i], 0.95f + 1e-4f);
        ASSERT_GE(scales[i], 0.9f - 1e-4f);
        probes += scales[i] > scales[i - 1];
    }
    EXPECT_GE(probes, 2) << "it keeps looking";
    EXPECT_LE(probes, 4) << "8 s, then 16 and 32 s apart";
    EXPECT_LE(over, (int)scales.size() / 30) << "each try lasts one window";
}

TEST(AutoScale, FollowsALoadThatChangesAndStopsWhenTurnedOff) {
    AutoScale a;
    a.SetTarget(25.0f);
    std::vector<float> heavy = Frames(a, 1.0f, {5.0, 60.0}, 200, 0.0);
    ASSERT_LT(heavy.back(), 0.65f);
    std::vector<float> light = Frames(a, heavy.back(), {5.0, 10.0}, 400, 0.0);
    EXPECT_EQ(light.back(), 1.0f) << "a lighter scene brings the scale back up";
    a.SetTarget(0.0f);
    EXPECT_FALSE(a.On());
    EXPECT_EQ(a.Next(0.7f, 100.0, 0.5f, 1.0f), 0.7f) << "off, the scale stays where it is";
}

}  // namespace
