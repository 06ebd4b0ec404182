// Coordinate frames: directions, orientation in degrees, the model matrix and
// the four movers.
#include <gtest/gtest.h>

#include <cstddef>
#include <numbers>

#include "CFrame.h"

namespace {

// The model buffers read both fields through raw pointers.
static_assert(offsetof(CFrame, Rotation) == 0);
static_assert(offsetof(CFrame, Position) == 16);
static_assert(sizeof(CFrame) == 28);

constexpr float HalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float Eps = 1e-5f;
// Euler angles at a quarter turn of yaw sit where asin is steepest: one ulp
// of the quaternion moves the reported angle by about 0.02 degrees.
constexpr float GimbalEps = 0.05f;

#define EXPECT_VEC3_NEAR(v, ex, ey, ez, eps) \
    do {                                     \
        Vector3 got_ = (v);                  \
        EXPECT_NEAR(got_.x, ex, eps);        \
        EXPECT_NEAR(got_.y, ey, eps);        \
        EXPECT_NEAR(got_.z, ez, eps);        \
    } while (0)

std::vector<float> Elements(const Matrix& m) {
    return {m.m0, m.m1, m.m2,  m.m3,  m.m4,  m.m5,  m.m6,  m.m7,
            m.m8, m.m9, m.m10, m.m11, m.m12, m.m13, m.m14, m.m15};
}

TEST(CFrameTest, DefaultFrameIsTheIdentityAtTheOrigin) {
    CFrame frame;
    EXPECT_EQ(frame.Rotation.x, 0.0f);
    EXPECT_EQ(frame.Rotation.y, 0.0f);
    EXPECT_EQ(frame.Rotation.z, 0.0f);
    EXPECT_EQ(frame.Rotation.w, 1.0f);
    EXPECT_VEC3_NEAR(frame.Position, 0, 0, 0, 0);
    EXPECT_VEC3_NEAR(frame.RightVector(), 1, 0, 0, 0);
    EXPECT_VEC3_NEAR(frame.UpVector(), 0, 1, 0, 0);
    EXPECT_VEC3_NEAR(frame.LookVector(), 0, 0, 1, 0);
    EXPECT_VEC3_NEAR(frame.Orientation(), 0, 0, 0, 0);
    EXPECT_EQ(Elements(frame.Transform()),
              (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

TEST(CFrameTest, RotateToTakesRadiansAndOrientationReportsDegrees) {
    CFrame frame;
    frame.MoveTo({4, 5, 6});
    frame.RotateTo({0, HalfPi, 0});
    EXPECT_VEC3_NEAR(frame.LookVector(), 1, 0, 0, Eps);
    EXPECT_VEC3_NEAR(frame.RightVector(), 0, 0, -1, Eps);
    EXPECT_VEC3_NEAR(frame.UpVector(), 0, 1, 0, Eps);
    EXPECT_VEC3_NEAR(frame.Orientation(), 0, 90, 0, GimbalEps);
    EXPECT_VEC3_NEAR(frame.Position, 4, 5, 6, 0);  // RotateTo leaves the position

    frame.RotateTo({0.5f, 0, 0});  // replaces, does not add
    EXPECT_VEC3_NEAR(frame.Orientation(), 28.647888f, 0, 0, 1e-3f);
}

TEST(CFrameTest, TwoQuarterTurnsByEqualOneHalfTurnTo) {
    CFrame stepped;
    stepped.RotateBy({0, HalfPi / 2, 0});
    stepped.RotateBy({0, HalfPi / 2, 0});
    CFrame direct;
    direct.RotateTo({0, HalfPi, 0});
    EXPECT_NEAR(stepped.Rotation.x, direct.Rotation.x, Eps);
    EXPECT_NEAR(stepped.Rotation.y, direct.Rotation.y, Eps);
    EXPECT_NEAR(stepped.Rotation.z, direct.Rotation.z, Eps);
    EXPECT_NEAR(stepped.Rotation.w, direct.Rotation.w, Eps);
}

TEST(CFrameTest, RotateByTurnsAboutTheFramesOwnAxes) {
    // Yaw a quarter turn, then pitch about the frame's own X (now world -Z):
    // the look vector, which points along world +X, tips toward world -Y.
    CFrame frame;
    frame.RotateBy({0, HalfPi, 0});
    frame.RotateBy({HalfPi, 0, 0});
    EXPECT_VEC3_NEAR(frame.LookVector(), 0, -1, 0, Eps);
    EXPECT_VEC3_NEAR(frame.RightVector(), 0, 0, -1, Eps);
}

TEST(CFrameTest, MoversUseWorldAxesAndLeaveTheRotation) {
    CFrame frame;
    frame.RotateTo({0, HalfPi, 0});
    Quaternion turned = frame.Rotation;
    frame.MoveBy({0, 0, 1});
    EXPECT_VEC3_NEAR(frame.Position, 0, 0, 1, 0);  // world +Z, not the look vector
    frame.MoveBy({1, 2, 3});
    EXPECT_VEC3_NEAR(frame.Position, 1, 2, 4, 0);
    frame.MoveTo({-1, -2, -3});
    EXPECT_VEC3_NEAR(frame.Position, -1, -2, -3, 0);
    EXPECT_EQ(frame.Rotation.y, turned.y);
    EXPECT_EQ(frame.Rotation.w, turned.w);
}

TEST(CFrameTest, TransformRotatesFirstThenTranslates) {
    CFrame frame;
    frame.MoveTo({1, 2, 3});
    Matrix plain = frame.Transform();
    EXPECT_EQ(plain.m12, 1.0f);
    EXPECT_EQ(plain.m13, 2.0f);
    EXPECT_EQ(plain.m14, 3.0f);
    for (float diagonal : {plain.m0, plain.m5, plain.m10, plain.m15}) EXPECT_EQ(diagonal, 1.0f);

    // With a rotation the translation still stands untouched in m12..m14.
    frame.RotateTo({0, HalfPi, 0});
    Matrix turned = frame.Transform();
    EXPECT_NEAR(turned.m12, 1.0f, Eps);
    EXPECT_NEAR(turned.m13, 2.0f, Eps);
    EXPECT_NEAR(turned.m14, 3.0f, Eps);
    EXPECT_NEAR(turned.m0, 0.0f, 1e-3f);  // cos of the reported yaw, see GimbalEps
    EXPECT_NEAR(turned.m2, -1.0f, Eps);
    EXPECT_NEAR(turned.m8, 1.0f, Eps);
}

}  // namespace
