// Which lights a frame shades and which cast shadows, as the front end
// chooses them for every back end: the limits, the choice by what a light
// brings near the camera, and the one line that says what was left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "test_backend.h"
#include "test_files.h"

namespace {

using Seen = std::vector<std::pair<R3D_Light, bool>>;

// A light as the table holds it, of `type`, shining on.
r3d::LightData Light(R3D_LightType type, Vector3 position, float range = 16.0f, float energy = 1.0f,
                     Color color = WHITE) {
    r3d::LightData light;
    light.kind = r3d::FindLightKind(type);
    light.active = true;
    light.position = position;
    light.range = range;
    light.energy = energy;
    light.color = color;
    return light;
}

struct Ranking {
    const char* what;
    r3d::LightData more;  // brings more light near a camera at the origin
    r3d::LightData less;
};

void PrintTo(const Ranking& r, std::ostream* out) { *out << r.what; }

class LightImportance : public testing::TestWithParam<Ranking> {};

TEST_P(LightImportance, RanksWhatBringsMoreLightNearTheCameraFirst) {
    const Ranking& r = GetParam();
    float more = r3d::LightImportance(r.more, {0, 0, 0}), less = r3d::LightImportance(r.less, {0, 0, 0});
    EXPECT_GT(more, less) << r.what;
    EXPECT_GE(less, 0.0f) << r.what;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, LightImportance,
    testing::Values(
        Ranking{"nearer", Light(R3D_LIGHT_OMNI, {3, 0, 0}), Light(R3D_LIGHT_OMNI, {30, 0, 0})},
        Ranking{"longer range", Light(R3D_LIGHT_SPOT, {0, 9, 0}, 40), Light(R3D_LIGHT_SPOT, {0, 9, 0}, 10)},
        Ranking{"more energy", Light(R3D_LIGHT_OMNI, {0, 0, 8}, 16, 4), Light(R3D_LIGHT_OMNI, {0, 0, 8}, 16, 1)},
        Ranking{"brighter colour", Light(R3D_LIGHT_OMNI, {5, 0, 0}, 16, 1, RED),
                Light(R3D_LIGHT_OMNI, {5, 0, 0}, 16, 1, {60, 0, 0, 255})},
        Ranking{"the sun over a far lamp", Light(R3D_LIGHT_DIR, {0, 0, 0}), Light(R3D_LIGHT_OMNI, {50, 0, 0})},
        Ranking{"something over NaN", Light(R3D_LIGHT_OMNI, {90, 0, 0}),
                Light(R3D_LIGHT_OMNI, {NAN, 0, 0}, 16, NAN)}));

// Omni lights of range 10 in a row along x, the first farthest from a
// camera at the origin: id i stands at x = 4 * (n + 1 - i).
std::vector<R3D_Light> Row(int n, bool shadows = false, R3D_LightType type = R3D_LIGHT_OMNI) {
    std::vector<R3D_Light> ids;
    for (int i = 1; i <= n; ++i) {
        R3D_Light id = R3D_CreateLight(type);
        R3D_SetLightPosition(id, {4.0f * (float)(n + 1 - i), 0, 0});
        R3D_SetLightRange(id, 10.0f);
        R3D_SetLightActive(id, true);
        if (shadows) R3D_EnableShadow(id);
        ids.push_back(id);
    }
    return ids;
}

void Frame(Vector3 eye = {0, 0, 0}) {
    R3D_Begin(Camera3D{eye, {eye.x, eye.y, eye.z - 1}, {0, 1, 0}, 45.0f, CAMERA_PERSPECTIVE});
    R3D_End();
}

std::vector<R3D_Light> Ids(const Seen& seen) {
    std::vector<R3D_Light> ids;
    for (auto [id, shadow] : seen) ids.push_back(id);
    return ids;
}

class FrameLights : public FrontEnd {
protected:
    void SetUp() override {
        FrontEnd::SetUp();
        ASSERT_TRUE(R3D_Init(64, 64));
    }
};

TEST_F(FrameLights, WithinTheLimitEveryActiveLightIsShadedInIdOrder) {
    std::vector<R3D_Light> ids = Row(r3d::MaxLights);
    R3D_Light off = R3D_CreateLight(R3D_LIGHT_DIR);
    r3dtest::StderrCapture capture;
    Frame();
    EXPECT_EQ(capture.Finish(), "");
    ASSERT_EQ(told.lightsSeen.size(), 1u);
    EXPECT_EQ(Ids(told.lightsSeen[0]), ids) << "light " << off << " is off";
}

// Four lights too many: the four farthest are left out, whatever their ids,
// and one line says so, once while the scene stays as it is.
TEST_F(FrameLights, PastTheLimitTheFarthestAreLeftOutAndSaidOnce) {
    std::vector<R3D_Light> ids = Row(r3d::MaxLights + 4);
    r3dtest::StderrCapture capture;
    Frame();
    Frame();
    std::string said = capture.Finish();
    std::vector<R3D_Light> nearest(ids.begin() + 4, ids.end());
    ASSERT_EQ(told.lightsSeen.size(), 2u);
    EXPECT_EQ(Ids(told.lightsSeen[0]), nearest);
    EXPECT_EQ(Ids(told.lightsSeen[1]), nearest);
    EXPECT_EQ(said,
              "R3D: 20 lights are on and 16 are shaded at once: lights 1, 2, 3 and 4 left out, as they bring the "
              "least light near the camera (energy, colour and reach)\n");
    EXPECT_TRUE(R3D_IsLightActive(ids[0])) << "the getter answers what was set";
}

// A camera that moves to the other end of the row leaves out the other end,
// says so once, and says nothing on coming back to a choice already said.
TEST_F(FrameLights, EachDistinctChoiceIsSaidOnce) {
    std::vector<R3D_Light> ids = Row(r3d::MaxLights + 1);
    r3dtest::StderrCapture capture;
    Frame({0, 0, 0});
    Frame({200, 0, 0});
    Frame({0, 0, 0});
    Frame({200, 0, 0});
    std::string said = capture.Finish();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_NE(said.find(": light 1 left out"), std::string::npos) << said;
    EXPECT_NE(said.find(": light 17 left out"), std::string::npos) << said;
    EXPECT_EQ(Ids(told.lightsSeen[1]), std::vector<R3D_Light>(ids.begin(), ids.end() - 1))
        << "seen from the far end, the light at the near end is left out";
}

// A camera wandering over a grid of 36 lights leaves out a different set of
// 20 at nearly every stop; each light is named when it is first left out, so
// the lines stay bounded by the lights, not by the frames or the sets.
TEST_F(FrameLights, AWanderingCameraNamesEachLightLeftOutOnce) {
    constexpr int Side = 6;
    for (int i = 0; i < Side * Side; ++i) {
        R3D_Light id = R3D_CreateLight(R3D_LIGHT_OMNI);
        R3D_SetLightPosition(id, {8.0f * (float)(i % Side), 0, 8.0f * (float)(i / Side)});
        R3D_SetLightRange(id, 10.0f);
        R3D_SetLightActive(id, true);
    }
    r3dtest::StderrCapture capture;
    unsigned seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) % 4000u / 100.0f; };
    for (int stop = 0; stop < 2000; ++stop) Frame({next(), 0, next()});
    std::string said = capture.Finish();
    const long lines = std::count(said.begin(), said.end(), '\n');
    EXPECT_GE(lines, 2) << said;
    EXPECT_LE(lines, Side * Side) << said;
}

struct ShadowCase {
    const char* what;
    R3D_LightType type;
    int slots;
    const char* kindWords;
};

void PrintTo(const ShadowCase& c, std::ostream* out) { *out << c.what; }

class ShadowSlots : public FrameLights, public testing::WithParamInterface<ShadowCase> {};

// Two shadowed lights more than the kind's slots: the two farthest cast
// none and keep their map asked for; the rest cast theirs; one line.
TEST_P(ShadowSlots, PastTheSlotsTheFarthestCastNoShadowAndItIsSaid) {
    const ShadowCase& c = GetParam();
    std::vector<R3D_Light> ids = Row(c.slots + 2, true, c.type);
    r3dtest::StderrCapture capture;
    Frame();
    std::string said = capture.Finish();
    ASSERT_EQ(told.lightsSeen.size(), 1u);
    Seen expected;
    for (std::size_t i = 0; i < ids.size(); ++i) expected.emplace_back(ids[i], i >= 2);
    EXPECT_EQ(told.lightsSeen[0], expected);
    EXPECT_EQ(said, "R3D: " + std::to_string(c.slots + 2) + c.kindWords + std::to_string(c.slots) +
                        " cast them at once: lights 1 and 2 cast none, as they bring the least light near the "
                        "camera (energy, colour and reach)\n");
    EXPECT_TRUE(r3d::FindLight(ids[0])->mapRequested) << "its map is still to be drawn";
    EXPECT_FALSE(r3d::FindLight(ids[2])->mapRequested) << "drawn, as the back end reported";
    EXPECT_TRUE(R3D_IsShadowEnabled(ids[0])) << "the getter answers what was set";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShadowSlots,
    testing::Values(ShadowCase{"omni", R3D_LIGHT_OMNI, r3d::MaxShadowsCube,
                               " shaded omni lights have shadows on and "},
                    ShadowCase{"spot", R3D_LIGHT_SPOT, r3d::MaxShadows2D,
                               " shaded directional and spot lights have shadows on and "}),
    [](const testing::TestParamInfo<ShadowCase>& info) { return std::string(info.param.what); });

}  // namespace
