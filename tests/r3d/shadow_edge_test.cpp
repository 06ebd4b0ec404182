// The edge of a directional light's shadow on the floor, as the sample game's
// camera sees it: a straight wall casts a straight edge, and a map too coarse
// for the view turns it into saw teeth as wide as its texels on screen.
#include <cmath>
#include <numeric>

#include "r3d_test_support.h"

namespace r3dtest {
namespace {

// The sample game's camera: eye height 1.75, looking along +z, 70 degrees.
Camera3D SampleCamera() {
    Camera3D c{};
    c.position = {-2.0f, 1.75f, -6.0f};
    c.target = {-2.0f, 1.75f, -5.0f};
    c.up = {0.0f, 1.0f, 0.0f};
    c.fovy = 70.0f;
    c.projection = CAMERA_PERSPECTIVE;
    return c;
}

// A wall 3 high and 12 long, turned 25 degrees off the view, its far end on
// the camera's left (+x is screen left here); the camera sees its +x face,
// the light travels towards +x, so the shadow lies left of the wall on
// screen, and its far edge (cast by the wall's top) runs over open floor from
// four metres ahead of the camera to fifteen.
constexpr float WallTurn = 25.0f * DEG2RAD;
constexpr Vector3 WallMid{1.0f, 1.5f, 3.0f};
constexpr float WallLength = 12.0f;
constexpr Vector3 SunDirection{0.6f, -1.0f, 0.15f};

// Where the shadow's far edge meets the floor, at `t` from -0.5 to 0.5
// along the wall: the top edge of the wall's face away from the light, moved
// down along the light.
Vector3 EdgeOnFloor(float t) {
    Vector3 along{std::sin(WallTurn), 0.0f, std::cos(WallTurn)};
    Vector3 away{along.z, 0.0f, -along.x};
    Vector3 top = Vector3Add(Vector3Add(WallMid, Vector3Scale(along, t * WallLength)),
                             Vector3Add(Vector3Scale(away, 0.05f), {0.0f, 1.5f, 0.0f}));
    float down = top.y / -SunDirection.y;
    return {top.x + SunDirection.x * down, 0.0f, top.z + SunDirection.z * down};
}

struct EdgeCase {
    const char* name;
    float softness;  // map texels
};

class ShadowEdge : public RendererTest, public testing::WithParamInterface<EdgeCase> {};

// Along every pixel row the edge crosses, where the brightness passes half
// way from the open floor to the shadow (to a fraction of a pixel); then a
// straight line through those points, and how far they stray from it. A
// map over the scene's bounding sphere (texels about 2 cm here) strayed
// 2.3 px with the soft filter; fitted to the view, about 1.
TEST_P(ShadowEdge, ADirectionalShadowEdgeStaysStraightOnScreen) {
    R3D_Light sun = Light(R3D_LIGHT_DIR);
    R3D_SetLightDirection(sun, SunDirection);
    R3D_SetLightEnergy(sun, 3.0f);
    R3D_SetLightActive(sun, true);
    R3D_EnableShadow(sun);
    R3D_SetShadowSoftness(sun, GetParam().softness);
    R3D_InstanceBuffer buffer = Buffer(2);
    // Turned about y: +z goes to (sin, 0, cos) of the turn.
    const Quaternion turn{0.0f, std::sin(WallTurn / 2), 0.0f, std::cos(WallTurn / 2)};
    const Copy wall{WallMid, turn, {0.1f, 3.0f, WallLength}, WHITE};
    const Camera3D camera = SampleCamera();
    Picture p = RenderCopies(camera, cube_, buffer, {Floor(), wall});

    // The edge's ends on screen; rows from a little inside each end.
    Vector2 nearEnd = Project(camera, EdgeOnFloor(-0.45f));
    Vector2 farEnd = Project(camera, EdgeOnFloor(0.45f));
    ASSERT_GT(nearEnd.y, farEnd.y + 100.0f) << "the edge should run up the screen";
    std::vector<double> rows, crossings;
    for (int y = (int)farEnd.y + 2; y <= (int)nearEnd.y - 2 && y < Height; ++y) {
        // Expected column, and a window of 12 pixels each side of it: open
        // floor on the left, shadow on the right. Two rows summed: a soft
        // shadow's filter turns from pixel to pixel of each 2 x 2 block, a
        // fine dither that is no saw tooth.
        float f = ((float)y - farEnd.y) / (nearEnd.y - farEnd.y);
        int x0 = (int)std::lround(farEnd.x + f * (nearEnd.x - farEnd.x));
        std::vector<float> b;
        for (int x = x0 - 12; x <= x0 + 12; ++x) b.push_back(p.At(x, y).Sum() + p.At(x, y + 1).Sum());
        float lit = *std::max_element(b.begin(), b.begin() + 5);
        float dark = *std::min_element(b.end() - 5, b.end());
        ASSERT_GT(lit - dark, 30.0f) << "no shadow edge in row " << y << " near column " << x0;
        float half = 0.5f * (dark + lit);
        // The last step from above half to below it, left to right.
        for (int k = (int)b.size() - 1; k > 0; --k) {
            if (b[k - 1] >= half && b[k] < half) {
                double at = (double)(x0 - 12 + k - 1) + (b[k - 1] - half) / (b[k - 1] - b[k]);
                rows.push_back(y);
                crossings.push_back(at);
                break;
            }
        }
    }
    ASSERT_GE(rows.size(), 100u);
    // Least squares x = a y + c.
    double n = (double)rows.size();
    double my = std::accumulate(rows.begin(), rows.end(), 0.0) / n;
    double mx = std::accumulate(crossings.begin(), crossings.end(), 0.0) / n;
    double syy = 0.0, sxy = 0.0;
    for (size_t i = 0; i < rows.size(); ++i) {
        syy += (rows[i] - my) * (rows[i] - my);
        sxy += (rows[i] - my) * (crossings[i] - mx);
    }
    double a = sxy / syy;
    double worst = 0.0;
    int worstRow = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        double off = std::fabs(crossings[i] - (mx + a * (rows[i] - my)));
        if (off > worst) {
            worst = off;
            worstRow = (int)rows[i];
        }
    }
    EXPECT_LE(worst, 1.5) << "the edge strays " << worst << " px from a straight line at row " << worstRow
                          << " (" << rows.size() << " rows)";
}

INSTANTIATE_TEST_SUITE_P(Softness, ShadowEdge,
                         testing::Values(EdgeCase{"Default", 1.0f}, EdgeCase{"Soft", 20.0f}),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace r3dtest
