// Edge smoothing (asked for with VOSTREL_SMOOTH_EDGES=1): a dark cube's
// slanted silhouette against the sky, read down each pixel column across the
// edge. A stair-stepped edge goes from sky to cube in one pixel in every
// column; a smoothed one passes through in-between values in many of them.
#include <algorithm>
#include <cmath>

#include "pass_options.h"
#include "r3d_test_support.h"

namespace r3dtest {
namespace {

float Luma(Rgb c) { return c.Sum() / 3.0f; }

struct Column {
    bool edge = false;    // a clear sky-to-cube step was found
    bool ramped = false;  // a pixel lies well between the two sides
};

// Down column `x` from the top: the first pixel much darker than the sky
// above it is the edge; the pixels around it are checked for a ramp.
Column ReadColumn(const Picture& p, int x) {
    Column out;
    for (int y = 8; y < p.height - 8; ++y) {
        float sky = Luma(p.At(x, y - 6)), cube = Luma(p.At(x, y + 6));
        float contrast = sky - cube;
        if (contrast < 80.0f || Luma(p.At(x, y)) > sky - 0.2f * contrast) continue;
        out.edge = true;
        for (int k = y - 3; k <= y + 3; ++k) {
            float v = Luma(p.At(x, k));
            if (v > cube + 0.2f * contrast && v < sky - 0.2f * contrast) out.ramped = true;
        }
        return out;
    }
    return out;
}

class EdgeTest : public RendererTest {
protected:
    void TearDown() override {
        r3d::passes::UseEdgeSmoothing(false);
        R3D_Init(Width, Height);
        RendererTest::TearDown();
    }

    struct Count {
        int edges = 0, ramped = 0;
    };
    // The dark cube turned `degrees` about the view axis, its top edge
    // across the middle columns.
    Picture Slanted(float degrees, bool smoothing) {
        r3d::passes::UseEdgeSmoothing(smoothing);
        Sun();
        R3D_InstanceBuffer b = Buffer(1);
        Camera3D camera{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 45.0f, CAMERA_PERSPECTIVE};
        Quaternion turn = QuaternionFromEuler(0.0f, 0.0f, degrees * DEG2RAD);
        return RenderCopies(camera, cube_, b, {{{0, -2.0f, 9.0f}, turn, {4, 4, 4}, BLACK}});
    }
    // The middle columns of the cube's top edge.
    Count TopEdge(float degrees, bool smoothing) {
        Picture p = Slanted(degrees, smoothing);
        Count out;
        for (int x = Width / 2 - 60; x <= Width / 2 + 60; ++x) {
            Column c = ReadColumn(p, x);
            out.edges += c.edge;
            out.ramped += c.ramped;
        }
        return out;
    }
};

// Table of slants, from near-level (a step every seven pixels) to steep.
// Unsmoothed, no column ramps; smoothed, the columns near each step do
// (the blend spans a pixel each way, so the middle of a long run of a
// near-level edge stays sharp).
TEST_F(EdgeTest, ASlantedSilhouetteIsSteppedWithoutSmoothingAndRampedWithIt) {
    for (float degrees : {8.0f, 20.0f, 33.0f}) {
        Count off = TopEdge(degrees, false);
        ASSERT_GT(off.edges, 100) << degrees << " degrees: the cube's top edge crosses the middle columns";
        EXPECT_LT(off.ramped, off.edges / 10) << degrees << " degrees, unsmoothed: " << off.ramped
                                              << " of " << off.edges << " columns ramp";
        Count on = TopEdge(degrees, true);
        ASSERT_GT(on.edges, 100) << degrees << " degrees";
        EXPECT_GT(on.ramped, on.edges / 4) << degrees << " degrees, smoothed: " << on.ramped << " of "
                                           << on.edges << " columns pass through in-between values";
    }
}

// Smoothing blurs only edges: a level edge keeps its one-pixel step.
TEST_F(EdgeTest, ALevelEdgeStaysSharp) {
    Count c = TopEdge(0.0f, true);
    ASSERT_GT(c.edges, 100);
    EXPECT_LT(c.ramped, c.edges / 10) << "a level edge stays one pixel sharp";
}

// A window whose drawable is not the renderer's size gets the frame scaled
// on its way: smoothing applies there too, so the pictures with and without
// it differ along the slanted edge (and nowhere else).
TEST_F(EdgeTest, SmoothingAppliesWhenTheFrameIsScaledToTheWindow) {
    ASSERT_TRUE(R3D_Init(Width / 2, Height / 2));
    Picture off = Slanted(20.0f, false), on = Slanted(20.0f, true);
    ASSERT_EQ(off.width, Width) << "the window, not the renderer's resolution";
    int changed = 0, edges = 0;
    for (int x = Width / 2 - 60; x <= Width / 2 + 60; ++x) {
        edges += ReadColumn(off, x).edge;
        float most = 0.0f;
        for (int y = 8; y < Height - 8; ++y) most = std::max(most, std::abs(Luma(on.At(x, y)) - Luma(off.At(x, y))));
        changed += most > 16.0f;
    }
    ASSERT_GT(edges, 100) << "the cube's top edge crosses the middle columns";
    EXPECT_GT(changed, edges / 4) << changed << " of " << edges << " columns changed by smoothing";
    float corner = std::abs(Luma(on.Around(40, 40)) - Luma(off.Around(40, 40)));
    EXPECT_LT(corner, 2.0f) << "open sky is left as it is";
}

}  // namespace
}  // namespace r3dtest
