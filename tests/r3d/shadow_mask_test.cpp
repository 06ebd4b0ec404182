// The shadow mask: with two or more shadowed lights, their shadow factors
// are looked up at half resolution and read back by the lit pass. The frame
// must look like the one whose lit pass looks up every map itself, light by
// light, and a surface must not take the shadow of what lies behind it where
// the two meet at a silhouette.
#include <cmath>

#include "pass_options.h"
#include "pass_times.h"
#include "r3d_test_support.h"

namespace r3dtest {
namespace {

class ShadowMaskTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (IsSkipped()) return;
        r3d::passes::EnableTiming(true);  // for Last().masked
    }
    void TearDown() override {
        r3d::passes::EnableTiming(false);
        r3d::passes::UseShadowMask(true);
        RendererTest::TearDown();
    }

    R3D_Light Shadowed(R3D_LightType type, Vector3 position, Vector3 direction, float energy,
                       float softness) {
        R3D_Light light = Light(type);
        R3D_SetLightPosition(light, position);
        R3D_SetLightDirection(light, direction);
        R3D_SetLightRange(light, 40.0f);
        R3D_SetLightEnergy(light, energy);
        R3D_SetLightOuterCutOff(light, 50.0f);
        R3D_SetLightInnerCutOff(light, 40.0f);
        R3D_SetShadowSoftness(light, softness);
        R3D_EnableShadow(light);
        R3D_SetLightActive(light, true);
        return light;
    }

    // The same scene drawn with the mask and then without it; the first
    // frame of each is drawn twice so Manual maps are in place.
    struct Pair {
        Picture masked, looked;
        bool maskUsed = false;
    };
    Pair Both(const Camera3D& camera, R3D_InstanceBuffer buffer, const std::vector<Copy>& copies) {
        Pair out;
        RenderCopies(camera, cube_, buffer, copies);
        out.masked = RenderCopies(camera, cube_, buffer, copies);
        out.maskUsed = r3d::passes::Last().masked;
        r3d::passes::UseShadowMask(false);
        out.looked = RenderCopies(camera, cube_, buffer, copies);
        r3d::passes::UseShadowMask(true);
        return out;
    }
};

float Difference(Rgb a, Rgb b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// A floor and five cubes under one light of each kind, each casting from
// another side: every light's shadow lies somewhere else, so a factor read
// from the wrong channel, or from the wrong place in the mask, moves or
// swaps whole shadows (and a mask read three of its texels off fails too).
// Shadow edges may differ by a pixel (the mask's texels are two pixels
// wide), nothing more: under a tenth of a percent of the pixels do here.
class MaskMatchTest : public ShadowMaskTest, public testing::WithParamInterface<float> {};

TEST_P(MaskMatchTest, TheMaskedFrameLooksLikeOneThatLooksUpEveryMap) {
    const float softness = GetParam();
    Shadowed(R3D_LIGHT_DIR, {0, 0, 0}, {0.6f, -1.0f, 0.3f}, 2.0f, softness);
    Shadowed(R3D_LIGHT_SPOT, {-4.0f, 6.0f, -1.0f}, {0.6f, -1.0f, 0.2f}, 6.0f, softness);
    Shadowed(R3D_LIGHT_OMNI, {2.5f, 3.0f, 2.5f}, {0, -1, 0}, 4.0f, softness);
    std::vector<Copy> copies = {Floor()};
    for (Vector3 at : {Vector3{0, 1.0f, 0}, Vector3{-2.5f, 0.6f, 1.5f}, Vector3{2.0f, 0.8f, -1.0f},
                       Vector3{-1.0f, 1.6f, -2.5f}, Vector3{1.5f, 0.5f, 2.0f}})
        copies.push_back({at, QuaternionFromEuler(0, 0.5f * at.x, 0), {1.0f, 2.0f * at.y, 1.0f}});
    Pair p = Both(TestCamera(), Buffer((int)copies.size()), copies);
    ASSERT_TRUE(p.maskUsed) << "three shadowed lights draw the mask";

    int apart = 0;
    double total = 0.0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            float d = Difference(p.masked.At(x, y), p.looked.At(x, y));
            total += d;
            if (d > 45.0f) ++apart;
        }
    double mean = total / (Width * Height);
    EXPECT_LT(apart, Width * Height * 3 / 1000) << "pixels that differ clearly (softness " << softness << ")";
    EXPECT_LT(mean, 1.0) << "mean difference over the frame, of 765 (softness " << softness << ")";
}

INSTANTIATE_TEST_SUITE_P(Softness, MaskMatchTest, testing::Values(0.0f, 20.0f),
                         [](const testing::TestParamInfo<float>& info) {
                             return info.param > 0.0f ? "Soft" : "Hard";
                         });

// A lit cube seen against floor that lies in the shadow of a slab overhead:
// the cube's far top edge borders the shadowed floor on screen. Mask texels
// along that edge hold both surfaces; the cube's pixels there must keep the
// cube's own (lit) factor.
TEST_F(ShadowMaskTest, ASilhouetteKeepsItsOwnShadowFactor) {
    Shadowed(R3D_LIGHT_DIR, {0, 0, 0}, {0.0f, -1.0f, 0.3f}, 5.0f, 0.0f);
    // A second shadowed light for the mask; weak, from behind the camera.
    Shadowed(R3D_LIGHT_SPOT, {0.0f, 6.0f, -8.0f}, {0.0f, -0.6f, 1.0f}, 1.0f, 0.0f);
    std::vector<Copy> copies = {Floor(),
                                {{0.0f, 0.5f, 0.0f}, {0, 0, 0, 1}, {2.0f, 1.0f, 1.0f}},
                                {{0.0f, 4.0f, 4.5f}, {0, 0, 0, 1}, {12.0f, 0.2f, 6.0f}}};
    Camera3D camera{{0.0f, 2.2f, -5.0f}, {0.0f, 0.3f, 3.0f}, {0, 1, 0}, 45.0f, CAMERA_PERSPECTIVE};
    Pair p = Both(camera, Buffer((int)copies.size()), copies);
    ASSERT_TRUE(p.maskUsed);

    // Down each middle column: the last bright pixel of the cube's top face
    // (drawn without the mask) before the dark floor behind it.
    Vector2 top = Project(camera, {0.0f, 1.0f, 0.0f});
    int edges = 0, worst = 0;
    float worstDifference = 0.0f;
    for (int x = (int)top.x - 80; x <= (int)top.x + 80; ++x) {
        int y = (int)top.y;
        while (y > 0 && p.looked.At(x, y - 1).Sum() > 0.8f * p.looked.At(x, (int)top.y).Sum()) --y;
        Rgb edge = p.looked.At(x, y), behind = p.looked.At(x, y - 3);
        if (edge.Sum() < behind.Sum() + 150.0f) continue;  // no clear step here
        ++edges;
        float d = Difference(p.masked.At(x, y), edge);
        if (d > worstDifference) {
            worstDifference = d;
            worst = x;
        }
    }
    ASSERT_GT(edges, 100) << "the cube's far edge crosses the middle columns against shadowed floor";
    EXPECT_LT(worstDifference, 12.0f) << "column " << worst << ": the cube's edge pixel took the floor's shadow";
}

// With one shadowed light the lit pass looks up its map itself: the extra
// pass would cost about what it saves.
TEST_F(ShadowMaskTest, OneShadowedLightDrawsNoMask) {
    Shadowed(R3D_LIGHT_OMNI, {2.0f, 3.0f, 1.0f}, {0, -1, 0}, 4.0f, 20.0f);
    Sun();  // unshadowed
    R3D_InstanceBuffer b = Buffer(2);
    std::vector<Copy> copies = {Floor(), {{0, 1.0f, 0}}};
    RenderCopies(TestCamera(), cube_, b, copies);
    EXPECT_FALSE(r3d::passes::Last().masked);
}

}  // namespace
}  // namespace r3dtest
