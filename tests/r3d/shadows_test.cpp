// Shadows: an occluder darkens what lies behind it, an open floor is not
// darkened by its own map (no acne), and maps follow their update mode.
#include "frame_lights.h"
#include "r3d_test_support.h"

namespace r3dtest {
namespace {

// A cube floating at (0, 1.5, 0) over the white floor, the light up and to
// the side of it, so the shadow's middle falls at (-0.75, 0, 0).
constexpr Vector3 LightAt{1.5f, 4.5f, 0.0f};
constexpr Vector3 Towards{-1.5f, -3.0f, 0.0f};
constexpr Vector3 Occluder{0.0f, 1.5f, 0.0f};
constexpr Vector3 ShadowAt{-0.75f, 0.0f, 0.0f};
constexpr Vector3 Open[3] = {{-3.0f, 0.0f, 2.5f}, {-2.0f, 0.0f, 1.5f}, {1.5f, 0.0f, 3.0f}};

class ShadowTest : public RendererTest, public testing::WithParamInterface<R3D_LightType> {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (IsSkipped()) return;
        light_ = Light(GetParam());
        R3D_SetLightPosition(light_, LightAt);
        R3D_SetLightDirection(light_, Towards);
        R3D_SetLightRange(light_, 40.0f);
        R3D_SetLightEnergy(light_, 5.0f);
        R3D_SetLightOuterCutOff(light_, 45.0f);
        R3D_SetLightInnerCutOff(light_, 35.0f);
        R3D_SetLightActive(light_, true);
        buffer_ = Buffer(2);
    }

    // Brightness of the floor at each point (summed over a square of
    // 2 * radius + 1 pixels), with `copies` drawn over it.
    std::vector<float> Brightness(std::vector<Copy> copies, const std::vector<Vector3>& points,
                                  int radius) {
        copies.insert(copies.begin(), RendererTest::Floor());
        Picture p = RenderCopies(camera_, cube_, buffer_, copies);
        std::vector<float> out;
        for (Vector3 at : points) {
            Vector2 s = Project(camera_, at);
            out.push_back(p.Around((int)s.x, (int)s.y, radius).Sum());
        }
        return out;
    }

    // The same with the occluder at `occluder` (or none).
    std::vector<float> Floor(const std::vector<Vector3>& points, const Vector3* occluder) {
        std::vector<Copy> copies;
        if (occluder) copies.push_back({*occluder});
        return Brightness(copies, points, 3);
    }

    R3D_Light light_ = 0;
    R3D_InstanceBuffer buffer_{};
    Camera3D camera_ = TestCamera();
};

TEST_P(ShadowTest, TheOccluderDarkensTheFloorBehindItOnlyWithShadowsOn) {
    float without = Floor({ShadowAt}, &Occluder)[0];
    R3D_EnableShadow(light_);
    float with = Floor({ShadowAt}, &Occluder)[0];
    EXPECT_LT(with, without * 0.7f);
    R3D_DisableShadow(light_);
    EXPECT_NEAR(Floor({ShadowAt}, &Occluder)[0], without, 6.0f);
}

// Softness widens the filter: across the shadow's side edge the floor goes
// from shadowed to lit over a longer stretch, and the shadow's middle stays
// dark. Steps of 0.04 along z from the middle out into open floor. (The
// spot light's map has the finest texels here, so it needs the most
// softness for the same width.)
TEST_P(ShadowTest, SoftnessWidensThePenumbraAndKeepsTheUmbra) {
    std::vector<Vector3> line;
    for (int k = 0; k <= 40; ++k) line.push_back({-0.75f, 0.0f, 0.04f * (float)k});
    R3D_EnableShadow(light_);
    struct Edge {
        int steps;       // from 20% to 80% of the way from shadow to light
        float umbra;     // the middle's brightness over the open floor's
    };
    auto edge = [&](float softness) {
        R3D_SetShadowSoftness(light_, softness);
        std::vector<float> b = Floor(line, &Occluder);
        float dark = b.front(), lit = b.back();
        int from = -1, to = -1;
        for (int k = 0; k < (int)b.size(); ++k) {
            float t = (b[k] - dark) / std::max(lit - dark, 1.0f);
            if (from < 0 && t > 0.2f) from = k;
            if (to < 0 && t > 0.8f) to = k;
        }
        return Edge{to - from, dark / lit};
    };
    // About 0.1 units of radius on the floor, whatever the map's texel size.
    const float softness[] = {120.0f, 200.0f, 60.0f};
    Edge hard = edge(0.0f);
    Edge soft = edge(softness[GetParam()]);
    EXPECT_LT(hard.umbra, 0.7f);
    EXPECT_LT(soft.umbra, 0.7f);
    EXPECT_GE(soft.steps, hard.steps + 3) << "hard " << hard.steps << ", soft " << soft.steps;
}

// Acne or a misplaced map would darken open floor the light sees; a light
// grazing the floor is where acne shows first.
TEST_P(ShadowTest, OpenFloorIsNotDarkenedByItsOwnShadowMap) {
    std::vector<Vector3> points(std::begin(Open), std::end(Open));
    points.push_back({-0.75f, 0.0f, -1.5f});  // beside the shadow
    std::vector<float> plain = Floor(points, &Occluder);
    R3D_EnableShadow(light_);
    R3D_SetShadowSoftness(light_, 20.0f);
    std::vector<float> shadowed = Floor(points, &Occluder);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(shadowed[i], plain[i], 6.0f) << "steep, point " << i;

    R3D_DisableShadow(light_);
    R3D_SetLightPosition(light_, {9.0f, 1.2f, 1.0f});
    R3D_SetLightDirection(light_, {-1.0f, -0.12f, 0.0f});
    std::vector<Vector3> far = {{-3.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 2.0f}, {-2.0f, 0.0f, 4.0f}};
    plain = Floor(far, nullptr);
    R3D_EnableShadow(light_);
    shadowed = Floor(far, nullptr);
    for (size_t i = 0; i < far.size(); ++i) EXPECT_NEAR(shadowed[i], plain[i], 6.0f) << "grazing, point " << i;
}

// A thin wall standing on the floor, lit from the side: the floor right at
// its foot on the far side is in shadow (biases must not lift the shadow off
// its caster).
TEST_P(ShadowTest, ShadowsStartAtTheirCaster) {
    R3D_SetLightPosition(light_, {3.0f, 3.0f, 0.0f});
    R3D_SetLightDirection(light_, {-1.0f, -1.0f, 0.0f});
    const std::vector<Vector3> points = {{-0.12f, 0.0f, 0.0f}, {-0.6f, 0.0f, 0.1f}};
    const std::vector<Copy> wall = {{{0.0f, 0.5f, 0.0f}, {0, 0, 0, 1}, {0.06f, 1, 1.2f}}};
    auto floorWithWall = [&] { return Brightness(wall, points, 2); };
    std::vector<float> lit = floorWithWall();
    R3D_EnableShadow(light_);
    std::vector<float> shadowed = floorWithWall();
    for (size_t i = 0; i < points.size(); ++i) EXPECT_LT(shadowed[i], lit[i] * 0.7f) << "point " << i;
}

std::string KindName(const testing::TestParamInfo<R3D_LightType>& info) {
    static const char* const names[] = {"Directional", "Spot", "Omni"};
    return names[info.param];
}

// Maps are kept for lights switched off with their shadows on. When every
// map of its kind is held so, a light that now shines takes one of them.
TEST_P(ShadowTest, ALightTakesAMapHeldByLightsSwitchedOff) {
    R3D_SetLightActive(light_, false);
    std::vector<R3D_Light> earlier;
    for (int i = 0; i < r3d::ShadowSlots(*r3d::FindLightKind(GetParam())); ++i) {
        R3D_Light other = Light(GetParam());
        R3D_SetLightPosition(other, {30.0f, 5.0f, 30.0f});
        R3D_SetLightEnergy(other, 0.01f);
        R3D_EnableShadow(other);
        R3D_SetLightActive(other, true);
        earlier.push_back(other);
    }
    Floor({ShadowAt}, &Occluder);  // they draw their maps
    for (R3D_Light other : earlier) R3D_SetLightActive(other, false);
    R3D_SetLightActive(light_, true);
    float without = Floor({ShadowAt}, &Occluder)[0];
    R3D_EnableShadow(light_);
    EXPECT_LT(Floor({ShadowAt}, &Occluder)[0], without * 0.7f);
}

// A new map size has every map made and drawn again: the shadow is there
// at once at the small size (no stale or empty map read), and back at the
// default it is what it was, to the pixel level.
TEST_P(ShadowTest, ShadowsHoldThroughAChangeOfMapSize) {
    R3D_EnableShadow(light_);
    const std::vector<Vector3> points = {ShadowAt, Open[0], Open[2]};
    const std::vector<float> before = Floor(points, &Occluder);
    ASSERT_LT(before[0], before[1] * 0.7f);
    ASSERT_TRUE(R3D_SetShadowMapSize(256));
    const std::vector<float> small = Floor(points, &Occluder);
    EXPECT_LT(small[0], small[1] * 0.7f) << "the shadow drawn at 256";
    EXPECT_NEAR(small[2], before[2], 6.0f) << "open floor stays open";
    ASSERT_TRUE(R3D_SetShadowMapSize(2048));
    const std::vector<float> after = Floor(points, &Occluder);
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(after[i], before[i], 1.0f) << "point " << i;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShadowTest,
                         testing::Values(R3D_LIGHT_DIR, R3D_LIGHT_SPOT, R3D_LIGHT_OMNI), KindName);

// The occluder moves from (0, 1.5, 0) to (0, 1.5, 3) under an omni light:
// whether the shadow follows at once depends on the update mode.
struct ModeCase {
    const char* name;
    R3D_ShadowUpdateMode mode;
    int frequency;
    bool followsAtOnce;
};

class UpdateModeTest : public RendererTest, public testing::WithParamInterface<ModeCase> {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (IsSkipped()) return;
        light_ = Light(R3D_LIGHT_OMNI);
        R3D_SetLightPosition(light_, LightAt);
        R3D_SetLightRange(light_, 40.0f);
        R3D_SetLightEnergy(light_, 5.0f);
        R3D_SetLightActive(light_, true);
        R3D_EnableShadow(light_);
        R3D_SetShadowUpdateMode(light_, GetParam().mode);
        R3D_SetShadowUpdateFrequency(light_, GetParam().frequency);
        buffer_ = Buffer(2);
    }
    // Is the floor darkened at the shadow spots of the first and second
    // occluder places?
    std::pair<bool, bool> Frame(Vector3 occluder) {
        Picture p = RenderCopies(camera_, cube_, buffer_, {RendererTest::Floor(), {occluder}});
        auto at = [&](Vector3 w) {
            Vector2 s = Project(camera_, w);
            return p.Around((int)s.x, (int)s.y, 3).Sum();
        };
        float open = at(Open[2]);
        return {at(first_shadow_) < open * 0.7f, at(second_shadow_) < open * 0.7f};
    }
    R3D_Light light_ = 0;
    R3D_InstanceBuffer buffer_{};
    Camera3D camera_ = TestCamera();
    const Vector3 first_ = Occluder;
    const Vector3 second_{0.0f, 1.5f, 3.0f};
    const Vector3 first_shadow_ = ShadowAt;
    const Vector3 second_shadow_{-0.75f, 0.0f, 4.5f};
};

TEST_P(UpdateModeTest, TheShadowFollowsTheOccluderAsTheModeSays) {
    auto before = Frame(first_);
    EXPECT_TRUE(before.first);
    EXPECT_FALSE(before.second);
    auto moved = Frame(second_);
    EXPECT_EQ(moved.first, !GetParam().followsAtOnce);
    EXPECT_EQ(moved.second, GetParam().followsAtOnce);
    R3D_UpdateShadowMap(light_);  // any mode: the next frame draws the map
    auto updated = Frame(second_);
    EXPECT_FALSE(updated.first);
    EXPECT_TRUE(updated.second);
}

INSTANTIATE_TEST_SUITE_P(Modes, UpdateModeTest,
                         testing::Values(ModeCase{"Manual", R3D_SHADOW_UPDATE_MANUAL, 16, false},
                                         ModeCase{"Continuous", R3D_SHADOW_UPDATE_CONTINUOUS, 16, true},
                                         ModeCase{"IntervalLong", R3D_SHADOW_UPDATE_INTERVAL, 3600000, false},
                                         ModeCase{"IntervalZero", R3D_SHADOW_UPDATE_INTERVAL, 0, true}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Shadows turned on while the light is off are drawn on the first frame the
// light is on, even in Manual mode.
TEST_F(RendererTest, AManualMapIsDrawnWhenItsLightFirstShines) {
    R3D_Light l = Light(R3D_LIGHT_OMNI);
    R3D_SetLightPosition(l, LightAt);
    R3D_SetLightRange(l, 40.0f);
    R3D_SetLightEnergy(l, 5.0f);
    R3D_EnableShadow(l);
    R3D_InstanceBuffer b = Buffer(2);
    Camera3D camera = TestCamera();
    RenderCopies(camera, cube_, b, {Floor(), {Occluder}});
    R3D_SetLightActive(l, true);
    Picture p = RenderCopies(camera, cube_, b, {Floor(), {Occluder}});
    Vector2 in = Project(camera, ShadowAt), out = Project(camera, Open[2]);
    EXPECT_LT(p.Around((int)in.x, (int)in.y, 3).Sum(), 0.7f * p.Around((int)out.x, (int)out.y, 3).Sum());
}

}  // namespace
}  // namespace r3dtest
