// Smooth edges: a dark cube's slanted silhouette against the sky, read down
// each pixel column across the edge. A stair-stepped edge goes from sky to
// cube in one pixel in every column; a smoothed one passes through
// in-between values in many of them.
#include <algorithm>
#include <cmath>

#include "r3d_test_support.h"

namespace r3dtest {
namespace {

class EdgeTest : public RendererTest {};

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

// Table of slants, from near-level (a step every seven pixels) to steep.
// Unsmoothed, no column ramps; smoothed, the columns near each step do
// (the blend spans a pixel each way, so the middle of a long run of a
// near-level edge stays sharp).
TEST_F(EdgeTest, ASilhouetteAgainstTheSkyIsSmoothed) {
    Sun();
    R3D_InstanceBuffer b = Buffer(1);
    Camera3D camera{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 45.0f, CAMERA_PERSPECTIVE};
    for (float degrees : {8.0f, 20.0f, 33.0f}) {
        Quaternion turn = QuaternionFromEuler(0.0f, 0.0f, degrees * DEG2RAD);
        Picture p = RenderCopies(camera, cube_, b, {{{0, -2.0f, 9.0f}, turn, {4, 4, 4}, BLACK}});
        int edges = 0, ramped = 0;
        for (int x = Width / 2 - 60; x <= Width / 2 + 60; ++x) {
            Column c = ReadColumn(p, x);
            edges += c.edge;
            ramped += c.ramped;
        }
        ASSERT_GT(edges, 100) << degrees << " degrees: the cube's top edge crosses the middle columns";
        EXPECT_GT(ramped, edges / 4) << degrees << " degrees: " << ramped << " of " << edges
                                     << " columns pass through in-between values";
    }
}

// Smoothing blurs only edges: the sky and a flat face keep their detail-free
// values, with no halo far from the silhouette.
TEST_F(EdgeTest, FlatAreasAreLeftAsTheyAre) {
    Sun();
    R3D_InstanceBuffer b = Buffer(1);
    Camera3D camera{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 45.0f, CAMERA_PERSPECTIVE};
    Picture p = RenderCopies(camera, cube_, b, {{{0, -2.0f, 9.0f}, {0, 0, 0, 1}, {4, 4, 4}, BLACK}});
    // The cube's top edge is level here: no column ramps, the step is sharp.
    int ramped = 0, edges = 0;
    for (int x = Width / 2 - 60; x <= Width / 2 + 60; ++x) {
        Column c = ReadColumn(p, x);
        edges += c.edge;
        ramped += c.ramped;
    }
    ASSERT_GT(edges, 100);
    EXPECT_LT(ramped, edges / 10) << "a level edge stays one pixel sharp";
}

}  // namespace
}  // namespace r3dtest
