// Bloom (passes::UseBloom): a cube giving off strong light on a black floor,
// seen from straight above. Read outwards from the cube's middle, its
// silhouette is where the floor's black begins; with bloom on, its light
// spills a few pixels past that edge and fades before it gets far, with
// bloom off the floor is black right up to the edge.
#include <string>

#include "pass_options.h"
#include "r3d_test_support.h"

namespace r3dtest {
namespace {

float Luma(Rgb c) { return c.Sum() / 3.0f; }

class BloomTest : public RendererTest {
protected:
    void TearDown() override {
        r3d::passes::UseBloom(false);
        R3D_Init(Width, Height);
        RendererTest::TearDown();
    }

    // No light at all: the floor shows nothing but a faint reflection of the
    // sky, and the cube only what it gives off (linear red 4, well past
    // what the display shows as white).
    Picture Glowing(bool bloom) {
        r3d::passes::UseBloom(bloom);
        R3D_InstanceBuffer b = Buffer(2);
        Fill(b, {{{0, -0.05f, 0}, {0, 0, 0, 1}, {20, 0.1f, 20}, BLACK}, {{0, 0.5f, 0}, {0, 0, 0, 1}, {1, 1, 1}, BLACK}});
        auto* e = static_cast<Vector4*>(R3D_MapInstances(b, R3D_INSTANCE_EMISSION));
        if (!e) return {};
        e[0] = {0, 0, 0, 0};
        e[1] = {1.0f, 0.6f, 0.3f, 4.0f};
        R3D_UnmapInstances(b, R3D_INSTANCE_EMISSION);
        return Render(Above(), {{cube_, b, 2}});
    }
    static Camera3D Above() { return {{0, 8, 0}, {0, 0, 0}, {0, 0, 1}, 45.0f, CAMERA_PERSPECTIVE}; }
};

struct Resolution {
    const char* name;
    int width, height;  // the renderer's; the window stays 1280 x 800
};

// Both ways to the window: shaded at the window's size (which without
// bloom goes straight to it) and at half of it, scaled up on the way.
TEST_F(BloomTest, AnEmissiveCubeGlowsPastItsSilhouetteOnlyWithBloomOn) {
    const Resolution cases[] = {{"the window's size", Width, Height}, {"half the window's size", Width / 2, Height / 2}};
    const int directions[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Resolution& res : cases) {
        SCOPED_TRACE(res.name);
        ASSERT_TRUE(R3D_Init(res.width, res.height));
        Picture off = Glowing(false), on = Glowing(true);
        ASSERT_EQ(off.width, Width);
        ASSERT_EQ(on.width, Width);
        const Vector2 middle = Project(Above(), {0, 1, 0});
        const int cx = (int)middle.x, cy = (int)middle.y;
        ASSERT_GT(off.At(cx, cy).r, 200.0f) << "the cube's top shows its own light";
        for (const auto& d : directions) {
            const std::string way = std::to_string(d[0]) + ", " + std::to_string(d[1]);
            // The silhouette, without bloom: the first pixel out from the
            // middle that is floor-dark.
            int edge = 0;
            while (edge < 300 && Luma(off.At(cx + edge * d[0], cy + edge * d[1])) > 40.0f) ++edge;
            ASSERT_GT(edge, 20) << way << ": the cube spans more than a few pixels";
            ASSERT_LT(edge, 300) << way << ": the floor shows round the cube";
            auto at = [&](const Picture& p, int past) { return p.At(cx + (edge + past) * d[0], cy + (edge + past) * d[1]); };
            for (int past : {6, 10}) {
                EXPECT_LT(Luma(at(off, past)), 25.0f) << way << ", " << past << " px past the edge, bloom off";
                const Rgb glow = at(on, past);
                EXPECT_GT(glow.r, at(off, past).r + 60.0f) << way << ", " << past << " px past the edge, bloom on";
                EXPECT_GT(glow.r, glow.b + 30.0f) << way << ": the glow has the cube's colour";
            }
            EXPECT_NEAR(Luma(at(on, 120)), Luma(at(off, 120)), 3.0f) << way << ": far from the cube the floor stays as it was";
        }
    }
}

}  // namespace
}  // namespace r3dtest
