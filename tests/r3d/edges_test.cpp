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

// Down column `x`: the rows of the first step from sky to cube that lie
// between the two sides (more than 3 % of the way from either: the filter
// blends light, so a quarter of the dark side shows as a few per cent of
// the display's steps), and the first row past half the step; {0, -1}
// without a clear step.
struct Step {
    int between = 0;
    int middle = -1;
};

Step ReadStep(const Picture& p, int x) {
    for (int y = 8; y < p.height - 8; ++y) {
        float sky = Luma(p.At(x, y - 6)), cube = Luma(p.At(x, y + 6));
        float contrast = sky - cube;
        if (contrast < 80.0f || Luma(p.At(x, y)) > sky - 0.5f * contrast) continue;
        Step out;
        out.middle = y;
        for (int k = y - 4; k <= y + 4; ++k) {
            float v = Luma(p.At(x, k));
            out.between += v > cube + 0.03f * contrast && v < sky - 0.03f * contrast;
        }
        return out;
    }
    return {};
}

// The render scale: at 0.5 the scene is drawn at half the resolution and
// filtered up, so a level edge, one pixel sharp at full scale, passes
// through in-between values over two window pixels (a low-resolution texel
// each way is two of them), at the same place on the window.
TEST_F(EdgeTest, AtHalfScaleALevelEdgeIsTwoPixelsWideAndStaysInPlace) {
    Picture full = Slanted(0.0f, false);
    R3D_SetRenderScale(0.5f);
    Picture half = Slanted(0.0f, false);
    ASSERT_EQ(half.width, Width) << "the window, not the scene's size";
    int columns = 0, sharp = 0, twoWide = 0, wider = 0, moved = 0;
    for (int x = Width / 2 - 60; x <= Width / 2 + 60; ++x) {
        Step f = ReadStep(full, x), h = ReadStep(half, x);
        if (f.middle < 0 || h.middle < 0) continue;
        ++columns;
        sharp += f.between == 0;
        twoWide += h.between == 2;
        wider += h.between > 3;
        moved += std::abs(f.middle - h.middle) > 1;
    }
    ASSERT_GT(columns, 100) << "the cube's top edge crosses the middle columns at both scales";
    EXPECT_GT(sharp, columns * 9 / 10) << "full scale: " << sharp << " of " << columns << " columns step at once";
    EXPECT_GT(twoWide, columns * 9 / 10) << "half scale: " << twoWide << " of " << columns
                                         << " columns pass through two in-between pixels";
    EXPECT_EQ(wider, 0) << "filtered up bilinearly, not blurred further";
    EXPECT_EQ(moved, 0) << "the scaled scene covers the whole window, edges where they were";
}

// Edge smoothing also brings a scaled scene up to the window: the level
// edge is filtered as without it (smoothing leaves level edges), slanted
// ones ramp.
TEST_F(EdgeTest, SmoothingScalesAScaledSceneUpToo) {
    R3D_SetRenderScale(0.5f);
    Picture level = Slanted(0.0f, true);
    int columns = 0, twoWide = 0;
    for (int x = Width / 2 - 60; x <= Width / 2 + 60; ++x) {
        Step h = ReadStep(level, x);
        if (h.middle < 0) continue;
        ++columns;
        twoWide += h.between >= 2 && h.between <= 3;
    }
    ASSERT_GT(columns, 100);
    EXPECT_GT(twoWide, columns * 9 / 10) << twoWide << " of " << columns;
    Count slanted = TopEdge(20.0f, true);
    ASSERT_GT(slanted.edges, 100);
    EXPECT_GT(slanted.ramped, slanted.edges / 2);
}

}  // namespace
}  // namespace r3dtest
