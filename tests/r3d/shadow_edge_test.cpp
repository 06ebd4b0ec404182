// The edge of a directional light's shadow on the floor, as the sample game's
// camera sees it: a straight wall casts a straight edge, and a map too coarse
// for the view turns it into saw teeth as wide as its texels on screen.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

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

// The largest difference of a colour channel between two pictures.
float MaxDifference(const Picture& a, const Picture& b) {
    float most = 0.0f;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            Rgb p = a.At(x, y), q = b.At(x, y);
            most = std::max({most, std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)});
        }
    return most;
}

struct EdgeCase {
    const char* name;
    float softness;  // map texels
};

class WallShadow : public RendererTest {
protected:
    // The wall and its shadow under a sun of `softness`.
    Picture Wall(float softness) {
        if (!sun_) {
            sun_ = Light(R3D_LIGHT_DIR);
            R3D_SetLightDirection(sun_, SunDirection);
            R3D_SetLightEnergy(sun_, 3.0f);
            R3D_SetLightActive(sun_, true);
            R3D_EnableShadow(sun_);
            buffer_ = Buffer(2);
        }
        R3D_SetShadowSoftness(sun_, softness);
        R3D_UpdateShadowMap(sun_);
        // Turned about y: +z goes to (sin, 0, cos) of the turn.
        const Quaternion turn{0.0f, std::sin(WallTurn / 2), 0.0f, std::cos(WallTurn / 2)};
        const Copy wall{WallMid, turn, {0.1f, 3.0f, WallLength}, WHITE};
        return RenderCopies(SampleCamera(), cube_, buffer_, {Floor(), wall});
    }

    // How far the edge strays from a straight line, in pixels, as
    // ADirectionalShadowEdgeStaysStraightOnScreen measures it; where the
    // worst row is is said in `where`.
    double Stray(float softness, std::string* where = nullptr);

    R3D_Light sun_ = 0;
    R3D_InstanceBuffer buffer_{};
};

class ShadowEdge : public WallShadow, public testing::WithParamInterface<EdgeCase> {};

double WallShadow::Stray(float softness, std::string* where) {
    const Camera3D camera = SampleCamera();
    Picture p = Wall(softness);

    // The edge's ends on screen; rows from a little inside each end.
    Vector2 nearEnd = Project(camera, EdgeOnFloor(-0.45f));
    Vector2 farEnd = Project(camera, EdgeOnFloor(0.45f));
    if (!(nearEnd.y > farEnd.y + 100.0f)) {
        ADD_FAILURE() << "the edge should run up the screen";
        return INFINITY;
    }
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
        if (!(lit - dark > 30.0f)) {
            ADD_FAILURE() << "no shadow edge in row " << y << " near column " << x0;
            return INFINITY;
        }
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
    if (rows.size() < 100u) {
        ADD_FAILURE() << "the edge crosses only " << rows.size() << " rows";
        return INFINITY;
    }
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
    if (where) *where = "at row " + std::to_string(worstRow) + " (" + std::to_string(rows.size()) + " rows)";
    return worst;
}

// Along every pixel row the edge crosses, where the brightness passes half
// way from the open floor to the shadow (to a fraction of a pixel); then a
// straight line through those points, and how far they stray from it. A
// map over the scene's bounding sphere (texels about 2 cm here) strayed
// 2.3 px with the soft filter; fitted to the view, about 1.
TEST_P(ShadowEdge, ADirectionalShadowEdgeStaysStraightOnScreen) {
    std::string where;
    const double worst = Stray(GetParam().softness, &where);
    EXPECT_LE(worst, 1.5) << "the edge strays " << worst << " px from a straight line " << where;
}

// Shadow quality for the renderer. A 256 map is eight times coarser than
// the default: its texels show on screen as saw teeth along the edge; back
// at 2048 every map is drawn anew and the edge is straight again.
TEST_F(WallShadow, ASmallMapShowsItsTexelsAndTheDefaultSizeComesBack) {
    ASSERT_LE(Stray(1.0f), 1.5);
    ASSERT_TRUE(R3D_SetShadowMapSize(256));
    EXPECT_EQ(R3D_GetShadowMapSize(), 256);
    EXPECT_GT(Stray(1.0f), 3.0) << "a 256 map's texels are some 8 px on screen here";
    ASSERT_TRUE(R3D_SetShadowMapSize(2048));
    EXPECT_LE(Stray(1.0f), 1.5);
    for (int bad : {0, 128, 1000, 8192, -2048}) {
        EXPECT_FALSE(R3D_SetShadowMapSize(bad)) << bad;
        EXPECT_EQ(R3D_GetShadowMapSize(), 2048) << bad;
    }
}

// Soft shadows off: a soft light's penumbra is the hard one-lookup edge,
// pixel for pixel what a hard light draws; on again, the penumbra returns.
TEST_F(WallShadow, SoftShadowsOffDrawEverySoftLightHard) {
    const Picture hard = Wall(1.0f);
    const Picture soft = Wall(20.0f);
    ASSERT_GT(MaxDifference(hard, soft), 20) << "softness 20 draws a penumbra";
    R3D_SetSoftShadows(false);
    EXPECT_EQ(MaxDifference(hard, Wall(20.0f)), 0);
    R3D_SetSoftShadows(true);
    EXPECT_EQ(MaxDifference(soft, Wall(20.0f)), 0);
}

INSTANTIATE_TEST_SUITE_P(Softness, ShadowEdge,
                         testing::Values(EdgeCase{"Default", 1.0f}, EdgeCase{"Soft", 20.0f}),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace r3dtest
