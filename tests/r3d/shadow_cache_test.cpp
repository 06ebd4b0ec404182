// Shadow maps that keep their still casters' depth: a moving caster's
// shadow follows it every frame, and each frame matches, pixel for pixel,
// the same frame drawn with every caster drawn into every map again
// (r3d::passes::UseShadowCache(false)); a still caster that starts moving
// and a moving one that stops stay right, and so does a light that moves
// and stops; a map whose casters stand is left as it is, and a Manual map
// is drawn only when asked for.
#include <cmath>

#include "pass_options.h"
#include "pass_times.h"
#include "r3d_test_support.h"

namespace r3dtest {
namespace {

constexpr Vector3 LightAt{1.5f, 4.5f, 0.0f};
constexpr Vector3 Towards{-1.5f, -3.0f, 0.0f};
// Still casters: two posts on the floor, 2 high, away from the moving
// cubes' paths; a point near the top of the first, on its side away from
// the light, casts onto open floor.
constexpr Vector3 StillA{1.2f, 1.0f, -2.2f};
constexpr Vector3 StillB{-2.0f, 1.0f, -1.5f};
constexpr Vector3 StillATop{1.0f, 1.9f, -2.2f};
// The moving cubes float at this height.
constexpr float Height = 1.5f;
constexpr Vector3 OpenFloor{1.5f, 0.0f, 3.0f};

// Frames enough for a cache to hold the still casters (they must stand
// still a while before they count as still), with room to spare.
constexpr int Settle = 16;

class ShadowCacheTest : public RendererTest, public testing::WithParamInterface<R3D_LightType> {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (IsSkipped()) return;
        light_ = Light(GetParam());
        R3D_SetLightPosition(light_, LightAt);
        R3D_SetLightDirection(light_, Towards);
        R3D_SetLightRange(light_, 40.0f);
        R3D_SetLightEnergy(light_, 5.0f);
        R3D_SetLightOuterCutOff(light_, 50.0f);
        R3D_SetLightInnerCutOff(light_, 40.0f);
        R3D_SetLightActive(light_, true);
        R3D_EnableShadow(light_);
        R3D_SetShadowSoftness(light_, 20.0f);
        R3D_SetShadowUpdateMode(light_, R3D_SHADOW_UPDATE_CONTINUOUS);
        buffer_ = Buffer(8);
        r3d::passes::UseShadowCache(true);
        r3d::passes::EnableTiming(true);  // to see that the map was drawn over its still depth
    }
    void TearDown() override {
        r3d::passes::EnableTiming(false);
        r3d::passes::UseShadowCache(true);
        RendererTest::TearDown();
    }

    // The floor, the still casters, then `floating` cubes at Height.
    std::vector<Copy> Scene(const std::vector<Vector3>& floating) const {
        const Vector3 post{0.5f, 2.0f, 0.5f};
        std::vector<Copy> copies = {Floor(), {StillA, {0, 0, 0, 1}, post}, {StillB, {0, 0, 0, 1}, post}};
        for (Vector3 at : floating) copies.push_back({{at.x, Height, at.z}, {0, 0, 0, 1}, {0.6f, 0.6f, 0.6f}});
        return copies;
    }

    // One frame with the cache on; the light's map drawn over its still
    // depth or not.
    Picture Cached(const std::vector<Copy>& copies, bool* overStill = nullptr) {
        Picture p = RenderCopies(camera_, cube_, buffer_, copies);
        if (overStill) {
            *overStill = false;
            for (const r3d::passes::MapTime& m : r3d::passes::Last().maps)
                if (m.light == light_) *overStill = m.cached;
        }
        return p;
    }
    // The same frame again with every caster drawn into the map.
    Picture Whole(const std::vector<Copy>& copies) {
        r3d::passes::UseShadowCache(false);
        Picture p = RenderCopies(camera_, cube_, buffer_, copies);
        r3d::passes::UseShadowCache(true);
        return p;
    }

    // Pixels whose colour differs by more than `tolerance` in a channel.
    static int Differing(const Picture& a, const Picture& b, float tolerance = 2.0f) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                Rgb p = a.At(x, y), q = b.At(x, y);
                if (std::fabs(p.r - q.r) > tolerance || std::fabs(p.g - q.g) > tolerance ||
                    std::fabs(p.b - q.b) > tolerance)
                    ++n;
            }
        return n;
    }

    float At(const Picture& p, Vector3 world) const {
        Vector2 s = Project(camera_, world);
        return p.Around((int)s.x, (int)s.y, 3).Sum();
    }
    // Where the light, placed at `lightAt` (positioned kinds) or shining
    // along `towards` (directional), casts `point` on the floor.
    Vector3 ShadowOf(Vector3 point, Vector3 lightAt = LightAt, Vector3 towards = Towards) const {
        Vector3 floor;
        if (GetParam() == R3D_LIGHT_DIR) {
            floor = Vector3Add(point, Vector3Scale(towards, point.y / -towards.y));
        } else {
            float t = lightAt.y / (lightAt.y - point.y);
            floor = Vector3Add(lightAt, Vector3Scale(Vector3Subtract(point, lightAt), t));
        }
        floor.y = 0.0f;
        return floor;
    }
    // Whether the floor where the light sees `point` is in shadow.
    bool Shadowed(const Picture& p, Vector3 point, Vector3 lightAt = LightAt, Vector3 towards = Towards) const {
        return At(p, ShadowOf(point, lightAt, towards)) < 0.7f * At(p, OpenFloor);
    }
    // The same frame both ways: the same picture.
    void ExpectSameAsWhole(const std::vector<Copy>& copies, const Picture& cached, const char* when) {
        EXPECT_EQ(Differing(cached, Whole(copies)), 0) << when;
    }

    R3D_Light light_ = 0;
    R3D_InstanceBuffer buffer_{};
    Camera3D camera_ = TestCamera();
};

// Where the moving cube is at frame `k`: strides along z, faster than its
// own size in three frames, back to the start every eight.
Vector3 Walk(int k) { return {0.0f, Height, -1.2f + 0.45f * (float)(k % 8)}; }

TEST_P(ShadowCacheTest, AMovingCastersShadowFollowsItEveryFrameAsIfEveryCasterWereRedrawn) {
    int k = 0;
    for (; k < Settle; ++k) Cached(Scene({Walk(k)}));
    for (int checked = 0; checked < 5; ++checked, k += 5) {
        const std::vector<Copy> copies = Scene({Walk(k)});
        bool overStill = false;
        Picture p = Cached(copies, &overStill);
        EXPECT_TRUE(overStill) << "frame " << k << ": the map was drawn whole";
        EXPECT_TRUE(Shadowed(p, Walk(k))) << "frame " << k;
        const Vector3 before = Walk(k - 1), now = Walk(k);
        EXPECT_FALSE(Shadowed(p, std::fabs(before.z - now.z) > 1.0f ? before : Walk(k - 3)))
            << "frame " << k << ": the shadow stayed behind";
        EXPECT_TRUE(Shadowed(p, StillATop)) << "frame " << k << ": a still caster's shadow went";
        ExpectSameAsWhole(copies, p, "a moving caster");
        // Frames in between, to move on (the check frame drew its map twice).
        for (int step = 1; step < 5; ++step) Cached(Scene({Walk(k + step)}));
    }
}

// Cube 0 stands still long enough to be held in the still depth, then
// walks off; cube 1 walks and then stops, long enough to join it.
TEST_P(ShadowCacheTest, AStillCasterThatStartsMovingAndAMovingOneThatStopsStayRight) {
    const Vector3 parked{-0.3f, Height, -1.0f};
    auto second = [](int k) { return Vector3{-1.3f, Height, -1.2f + 0.12f * (float)std::min(k, 20)}; };
    int k = 0;
    for (; k < Settle; ++k) Cached(Scene({parked, second(k)}));
    // Cube 0 starts to move, away along z; cube 1 goes on and stops at 20.
    for (int step = 1; k < 2 * Settle + 12; ++k, ++step) {
        const Vector3 first{parked.x, Height, parked.z + 0.15f * (float)std::min(step, 20)};
        const std::vector<Copy> copies = Scene({first, second(k)});
        bool check = step <= 3 || step % 6 == 0;
        if (!check) {
            Cached(copies);
            continue;
        }
        Picture p = Cached(copies);
        EXPECT_TRUE(Shadowed(p, first)) << "frame " << k;
        EXPECT_TRUE(Shadowed(p, second(k))) << "frame " << k;
        if (step >= 8) {
            EXPECT_FALSE(Shadowed(p, parked)) << "frame " << k << ": the shadow stayed where it stood";
        }
        ExpectSameAsWhole(copies, p, ("frame " + std::to_string(k)).c_str());
    }
}

// The light moves for a few frames while its casters stand, then stands:
// every frame, moving or not, is the picture of every caster redrawn, and
// the shadow goes where the light sends it.
TEST_P(ShadowCacheTest, ALightThatMovesAndStopsCastsWhereItIsEveryFrame) {
    const std::vector<Copy> copies = Scene({Walk(0)});
    for (int k = 0; k < Settle; ++k) Cached(copies);
    for (int step = 1; step <= 6; ++step) {
        // Sideways along z (the directional light turns that way), so the
        // cube's shadow moves the other way.
        const float z = 0.25f * (float)std::min(step, 3);
        const Vector3 at{LightAt.x, LightAt.y, z};
        const Vector3 towards{Towards.x, Towards.y, z};
        R3D_SetLightPosition(light_, at);
        R3D_SetLightDirection(light_, towards);
        Picture p = Cached(copies);
        EXPECT_TRUE(Shadowed(p, Walk(0), at, towards)) << "step " << step;
        ExpectSameAsWhole(copies, p, ("step " + std::to_string(step)).c_str());
    }
}

// Nothing moves: the map is left as it is, view by view; one caster moves:
// only the views it reaches are drawn again.
TEST_P(ShadowCacheTest, AMapIsDrawnAgainOnlyWhereSomethingMoved) {
    auto viewsDrawn = [&](const std::vector<Copy>& copies) {
        Cached(copies);
        for (const r3d::passes::MapTime& m : r3d::passes::Last().maps)
            if (m.light == light_) return m.faces;
        return -1;  // not due
    };
    const std::vector<Copy> still = Scene({Walk(0)});
    for (int k = 0; k < Settle; ++k) Cached(still);
    EXPECT_EQ(viewsDrawn(still), 0);
    EXPECT_EQ(viewsDrawn(still), 0);
    const int moved = viewsDrawn(Scene({Walk(1)}));
    EXPECT_GE(moved, 1);
    if (GetParam() == R3D_LIGHT_OMNI) {
        EXPECT_LE(moved, 3) << "a cube below the light reaches few faces";
    }
    // It stands again: the map is left as it is.
    EXPECT_EQ(viewsDrawn(Scene({Walk(1)})), 0);
    EXPECT_EQ(viewsDrawn(Scene({Walk(1)})), 0);
}

// Manual keeps its meaning over a still depth: a caster that moves leaves
// its shadow where the map last saw it until the map is asked for again,
// and the map then drawn is the one every caster redrawn gives.
TEST_P(ShadowCacheTest, AManualMapOverItsStillDepthIsDrawnOnlyWhenAskedFor) {
    for (int k = 0; k < Settle; ++k) Cached(Scene({Walk(0)}));
    R3D_SetShadowUpdateMode(light_, R3D_SHADOW_UPDATE_MANUAL);
    Picture kept = Cached(Scene({Walk(3)}));
    EXPECT_TRUE(Shadowed(kept, Walk(0))) << "the map followed without being asked";
    EXPECT_FALSE(Shadowed(kept, Walk(3)));
    R3D_UpdateShadowMap(light_);
    bool overStill = false;
    Picture asked = Cached(Scene({Walk(3)}), &overStill);
    EXPECT_TRUE(overStill);
    EXPECT_TRUE(Shadowed(asked, Walk(3)));
    EXPECT_FALSE(Shadowed(asked, Walk(0)));
    R3D_UpdateShadowMap(light_);
    ExpectSameAsWhole(Scene({Walk(3)}), asked, "asked for");
}

std::string KindName(const testing::TestParamInfo<R3D_LightType>& info) {
    static const char* const names[] = {"Directional", "Spot", "Omni"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShadowCacheTest, testing::Values(R3D_LIGHT_DIR, R3D_LIGHT_SPOT, R3D_LIGHT_OMNI),
                         KindName);

}  // namespace
}  // namespace r3dtest
