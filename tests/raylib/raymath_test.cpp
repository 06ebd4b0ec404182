// Vector, quaternion and matrix values the scene's coordinate frames rely on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "raymath.h"

namespace {

constexpr float Eps = 1e-5f;

void ExpectVec(Vector3 actual, Vector3 expected, float eps = Eps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

void ExpectQuat(Quaternion actual, Quaternion expected, float eps = Eps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
    EXPECT_NEAR(actual.w, expected.w, eps);
}

std::array<float, 16> Floats(Matrix m) {
    float16 f = MatrixToFloatV(m);
    std::array<float, 16> out{};
    for (int i = 0; i < 16; ++i) out[i] = f.v[i];
    return out;
}

void ExpectMatrix(Matrix actual, Matrix expected, float eps = Eps) {
    auto a = Floats(actual);
    auto e = Floats(expected);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], e[i], eps) << "m" << i;
}

constexpr Vector3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};

TEST(Quaternion, DefaultFrameHasUnitAxesAndNoAngles) {
    Quaternion q = QuaternionFromEuler(0, 0, 0);
    ExpectQuat(q, {0, 0, 0, 1}, 0.0f);
    ExpectVec(Vector3RotateByQuaternion(X, q), X, 0.0f);
    ExpectVec(Vector3RotateByQuaternion(Y, q), Y, 0.0f);
    ExpectVec(Vector3RotateByQuaternion(Z, q), Z, 0.0f);
    ExpectVec(QuaternionToEuler(q), {0, 0, 0}, 0.0f);
}

// Angles are (pitch, yaw, roll) about x, y, z; positive turns are
// counter-clockwise looking down the axis.
TEST(Quaternion, EulerAxesTurnTheRightWay) {
    struct Case {
        Vector3 angles;
        Vector3 in;
        Vector3 out;
    };
    const float h = PI / 2;
    const Case cases[] = {
        {{0, h, 0}, Z, X},      {{0, h, 0}, X, {0, 0, -1}}, {{0, h, 0}, Y, Y},
        {{h, 0, 0}, Y, Z},      {{h, 0, 0}, Z, {0, -1, 0}}, {{0, 0, h}, X, Y},
        {{0, 0, h}, Y, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angles.x << ", " << c.angles.y << ", " << c.angles.z);
        Quaternion q = QuaternionFromEuler(c.angles.x, c.angles.y, c.angles.z);
        ExpectVec(Vector3RotateByQuaternion(c.in, q), c.out);
    }
}

// Pitch is applied first, then yaw, then roll.
TEST(Quaternion, EulerOrderIsXThenYThenZ) {
    Quaternion q = QuaternionFromEuler(0.3f, -1.1f, 0.7f);
    Quaternion qx = QuaternionFromEuler(0.3f, 0, 0);
    Quaternion qy = QuaternionFromEuler(0, -1.1f, 0);
    Quaternion qz = QuaternionFromEuler(0, 0, 0.7f);
    ExpectQuat(q, QuaternionMultiply(qz, QuaternionMultiply(qy, qx)));
    Vector3 v{0.2f, -0.5f, 0.9f};
    Vector3 stepwise =
        Vector3RotateByQuaternion(Vector3RotateByQuaternion(Vector3RotateByQuaternion(v, qx), qy), qz);
    ExpectVec(Vector3RotateByQuaternion(v, q), stepwise);
}

TEST(Quaternion, TwoQuarterTurnsByHalvesEqualOneQuarterTurn) {
    Quaternion step = QuaternionFromEuler(0, PI / 4, 0);
    Quaternion twice = QuaternionMultiply(QuaternionMultiply(QuaternionIdentity(), step), step);
    ExpectQuat(twice, QuaternionFromEuler(0, PI / 2, 0));
}

// QuaternionMultiply(a, b) turns a vector by b first, then by a.
TEST(Quaternion, MultiplyAppliesRightOperandFirst) {
    Quaternion yaw = QuaternionFromEuler(0, PI / 2, 0);
    Quaternion pitch = QuaternionFromEuler(PI / 2, 0, 0);
    // Pitch first takes +y to +z, then yaw takes +z to +x.
    ExpectVec(Vector3RotateByQuaternion(Y, QuaternionMultiply(yaw, pitch)), X);
    // The other way round +y stays +y under yaw, then pitch takes it to +z.
    ExpectVec(Vector3RotateByQuaternion(Y, QuaternionMultiply(pitch, yaw)), Z);
}

TEST(Quaternion, ToEulerInvertsFromEulerInsideTheMainRange) {
    const Vector3 cases[] = {{0.1f, 0.2f, 0.3f}, {-1.2f, 0.7f, 2.5f}, {3.0f, -1.4f, -3.0f}, {0, 1.5f, 0}};
    for (Vector3 a : cases) {
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
        ExpectVec(QuaternionToEuler(QuaternionFromEuler(a.x, a.y, a.z)), a, 1e-4f);
    }
}

TEST(Quaternion, YawOfHalfPiReportsNinetyDegrees) {
    Vector3 e = QuaternionToEuler(QuaternionFromEuler(0, PI / 2, 0));
    // asin at the top of its range turns one float ulp into ~0.02 degrees.
    ExpectVec(Vector3Scale(e, RAD2DEG), {0, 90, 0}, 0.05f);
}

// A quaternion that drifted off unit length still turns vectors the right
// way; the result only scales by the squared length.
TEST(Quaternion, RotateByNonUnitQuaternionScalesBySquaredLength) {
    Quaternion q = QuaternionFromEuler(0.4f, -0.9f, 1.3f);
    Quaternion doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    Vector3 v{1.5f, -2.0f, 0.25f};
    ExpectVec(Vector3RotateByQuaternion(v, doubled), Vector3Scale(Vector3RotateByQuaternion(v, q), 4.0f),
              1e-4f);
}

TEST(Quaternion, RotationMatchesQuaternionToMatrix) {
    Quaternion q = QuaternionNormalize({0.3f, -0.5f, 0.2f, 0.8f});
    Matrix m = QuaternionToMatrix(q);
    for (Vector3 v : {X, Y, Z, Vector3{0.3f, -1.0f, 2.0f}}) {
        ExpectVec(Vector3Transform(v, m), Vector3RotateByQuaternion(v, q));
    }
}

// The frame's model matrix is built from the Euler angles the quaternion
// reports; both must turn vectors identically.
TEST(Matrix, RotateXYZOfReportedAnglesAgreesWithQuaternion) {
    const Quaternion cases[] = {
        QuaternionFromEuler(0.3f, 0.0f, 0.0f),   QuaternionFromEuler(0.0f, -1.2f, 0.0f),
        QuaternionFromEuler(0.0f, 0.0f, 2.0f),   QuaternionFromEuler(0.5f, 1.0f, -0.7f),
        QuaternionFromEuler(-2.5f, 0.4f, 1.9f),  QuaternionNormalize({0.1f, 0.7f, -0.3f, 0.6f}),
        QuaternionNormalize({-0.6f, 0.2f, 0.5f, -0.4f}),
    };
    for (const Quaternion& q : cases) {
        SCOPED_TRACE(testing::Message() << q.x << ", " << q.y << ", " << q.z << ", " << q.w);
        Matrix m = MatrixRotateXYZ(QuaternionToEuler(q));
        ExpectMatrix(m, QuaternionToMatrix(q), 1e-5f);
        for (Vector3 v : {X, Y, Z}) ExpectVec(Vector3Transform(v, m), Vector3RotateByQuaternion(v, q));
    }
}

TEST(Matrix, RotateXYZHandComputed) {
    // Yaw of a quarter turn: columns are the images of x, y, z.
    Matrix m = MatrixRotateXYZ({0, PI / 2, 0});
    ExpectMatrix(m, {0, 0, 1, 0,
                     0, 1, 0, 0,
                     -1, 0, 0, 0,
                     0, 0, 0, 1});
}

TEST(Matrix, RotationThenTranslationKeepsTranslationInLastColumn) {
    Matrix rotation = MatrixRotateXYZ({0.3f, 1.1f, -0.4f});
    Matrix result = MatrixMultiply(rotation, MatrixTranslate(1, 2, 3));
    EXPECT_FLOAT_EQ(result.m12, 1.0f);
    EXPECT_FLOAT_EQ(result.m13, 2.0f);
    EXPECT_FLOAT_EQ(result.m14, 3.0f);
    EXPECT_FLOAT_EQ(result.m15, 1.0f);
    // A point is rotated, then moved.
    Vector3 p{0.5f, -1.0f, 2.0f};
    ExpectVec(Vector3Transform(p, result), Vector3Add(Vector3Transform(p, rotation), {1, 2, 3}));
}

TEST(Matrix, TranslationThenRotationTurnsTheOffsetToo) {
    Matrix result = MatrixMultiply(MatrixTranslate(1, 0, 0), MatrixRotateXYZ({0, PI / 2, 0}));
    ExpectVec({result.m12, result.m13, result.m14}, {0, 0, -1});
}

TEST(Matrix, MultiplyHandComputed) {
    Matrix a = MatrixScale(2, 3, 4);
    a.m12 = 5;  // scale, then move by (5, 0, 0)
    Matrix b = MatrixTranslate(0, 1, 0);
    b.m0 = 0; b.m4 = -1; b.m1 = 1; b.m5 = 0;  // quarter turn about z, then up by 1
    Matrix r = MatrixMultiply(a, b);
    // (1, 1, 1) -> scaled (2, 3, 4) -> moved (7, 3, 4) -> turned (-3, 7, 4) -> up (-3, 8, 4)
    ExpectVec(Vector3Transform({1, 1, 1}, r), {-3, 8, 4});
    ExpectMatrix(MatrixMultiply(MatrixIdentity(), b), b, 0.0f);
    ExpectMatrix(MatrixMultiply(a, MatrixIdentity()), a, 0.0f);
}

TEST(Matrix, DefaultFrameTransformIsIdentity) {
    Matrix m = MatrixMultiply(MatrixRotateXYZ(QuaternionToEuler(QuaternionFromEuler(0, 0, 0))),
                              MatrixTranslate(0, 0, 0));
    ExpectMatrix(m, MatrixIdentity(), 0.0f);
}

TEST(Matrix, FloatVIsColumnMajor) {
    auto f = Floats(MatrixTranslate(7, 8, 9));
    EXPECT_EQ(f[12], 7.0f);
    EXPECT_EQ(f[13], 8.0f);
    EXPECT_EQ(f[14], 9.0f);
    EXPECT_EQ(f[3], 0.0f);
}

TEST(Matrix, LookAtMapsEyeToOriginAndTargetToMinusZ) {
    Vector3 eye{1, 2, 3}, target{1, 2, -7};
    Matrix view = MatrixLookAt(eye, target, Y);
    ExpectVec(Vector3Transform(eye, view), {0, 0, 0});
    ExpectVec(Vector3Transform(target, view), {0, 0, -10});
    ExpectVec(Vector3Transform({2, 2, 3}, view), {1, 0, 0});  // world +x is view right
}

TEST(Matrix, PerspectiveMapsNearAndFarToClipDepthBounds) {
    Matrix p = MatrixPerspective(PI / 2, 2.0, 0.5, 100.0);
    auto clip = [&](Vector3 v) {
        float w = p.m3 * v.x + p.m7 * v.y + p.m11 * v.z + p.m15;
        Vector3 c = Vector3Transform(v, p);
        return Vector3Scale(c, 1.0f / w);
    };
    ExpectVec(clip({0, 0, -0.5f}), {0, 0, -1});
    ExpectVec(clip({0, 0, -100}), {0, 0, 1}, 1e-4f);
    ExpectVec(clip({1, 0.5f, -0.5f}), {1, 1, -1});  // corner of the near plane
}

TEST(Vector3, NormalizeLeavesZeroAloneAndScalesOthers) {
    ExpectVec(Vector3Normalize({0, 0, 0}), {0, 0, 0}, 0.0f);
    ExpectVec(Vector3Normalize({3, 0, 4}), {0.6f, 0, 0.8f});
    ExpectVec(Vector3CrossProduct(X, Y), Z, 0.0f);
}

}  // namespace
