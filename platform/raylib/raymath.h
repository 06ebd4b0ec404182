// Vector, quaternion and matrix arithmetic in 32-bit floats.
// Conventions: quaternions are (x, y, z, w); matrices are column-major with
// the translation in m12, m13, m14; MatrixMultiply(a, b) applies a, then b.
#pragma once

#include <cmath>

#include "raylib.h"

#ifndef PI
#define PI 3.14159265358979323846f
#endif
#ifndef DEG2RAD
// Multiplies degrees into radians within float: 90.0f * DEG2RAD is about 1.5708.
#define DEG2RAD (PI / 180.0f)
#endif
#ifndef RAD2DEG
#define RAD2DEG (180.0f / PI)
#endif

// ---- Vector3 ----------------------------------------------------------------

inline Vector3 Vector3Zero(void) { return {0.0f, 0.0f, 0.0f}; }
inline Vector3 Vector3One(void) { return {1.0f, 1.0f, 1.0f}; }
inline Vector3 Vector3Add(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 Vector3Subtract(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 Vector3Scale(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
inline Vector3 Vector3Multiply(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vector3 Vector3Negate(Vector3 v) { return {-v.x, -v.y, -v.z}; }
inline float Vector3DotProduct(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order sets the sign: x cross y is +z, y cross x is -z. MatrixLookAt relies on this for its
// axes.
inline Vector3 Vector3CrossProduct(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Vector3Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline float Vector3Distance(Vector3 a, Vector3 b) { return Vector3Length(Vector3Subtract(a, b)); }
inline Vector3 Vector3Normalize(Vector3 v) {
    float len = Vector3Length(v);
    // A zero vector comes back unchanged instead of dividing by zero, so the result is not always
    // of unit length.
    if (len == 0.0f) return v;
    float inv = 1.0f / len;
    return {v.x * inv, v.y * inv, v.z * inv};
}
// t is not clamped: from 2 to 6, t = 0.25 gives 3 and t = 1.5 overshoots to 8.
inline Vector3 Vector3Lerp(Vector3 a, Vector3 b, float t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}
inline Vector3 Vector3Min(Vector3 a, Vector3 b) {
    // fmin returns the other operand when one is NaN, so a single NaN does not spread; fmax does
    // the same below.
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}
inline Vector3 Vector3Max(Vector3 a, Vector3 b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

// Rotates v by q through q's rotation matrix. Quaternions are never
// re-normalised here; for one that drifted from unit length the result is
// scaled by its squared length instead of being skewed.
inline Vector3 Vector3RotateByQuaternion(Vector3 v, Quaternion q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, ww = q.w * q.w;
    // A quarter turn about z, q = (0, 0, 0.7071, 0.7071), takes (1, 0, 0) to (0, 1, 0): xx + ww -
    // yy - zz cancels and 2wz is 1.
    return {v.x * (xx + ww - yy - zz) + v.y * (2.0f * q.x * q.y - 2.0f * q.w * q.z) +
                v.z * (2.0f * q.x * q.z + 2.0f * q.w * q.y),
            v.x * (2.0f * q.w * q.z + 2.0f * q.x * q.y) + v.y * (ww - xx + yy - zz) +
                v.z * (-2.0f * q.w * q.x + 2.0f * q.y * q.z),
            v.x * (-2.0f * q.w * q.y + 2.0f * q.x * q.z) + v.y * (2.0f * q.w * q.x + 2.0f * q.y * q.z) +
                v.z * (ww - xx - yy + zz)};
}

// Treats v as a point: the translation is added, so a direction would be shifted too. The bottom
// row (m3, m7, m11, m15) is ignored and nothing is divided by w, so a perspective matrix does not
// give screen positions here.
inline Vector3 Vector3Transform(Vector3 v, Matrix m) {
    return {m.m0 * v.x + m.m4 * v.y + m.m8 * v.z + m.m12,
            m.m1 * v.x + m.m5 * v.y + m.m9 * v.z + m.m13,
            m.m2 * v.x + m.m6 * v.y + m.m10 * v.z + m.m14};
}

// ---- Quaternion ------------------------------------------------------------------

inline Quaternion QuaternionIdentity(void) { return {0.0f, 0.0f, 0.0f, 1.0f}; }

inline float QuaternionLength(Quaternion q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

inline Quaternion QuaternionNormalize(Quaternion q) {
    float len = QuaternionLength(q);
    // A zero quaternion stays zero; it does not become the identity.
    if (len == 0.0f) len = 1.0f;
    float inv = 1.0f / len;
    return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

// Hamilton product a * b: a vector is turned by b first, then by a.
inline Quaternion QuaternionMultiply(Quaternion a, Quaternion b) {
    // Swapping the operands changes the result: (1,0,0,0) times (0,1,0,0) is (0,0,1,0), the other
    // way round (0,0,-1,0).
    return {a.x * b.w + a.w * b.x + a.y * b.z - a.z * b.y,
            a.y * b.w + a.w * b.y + a.z * b.x - a.x * b.z,
            a.z * b.w + a.w * b.z + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotation about x by pitch, then y by yaw, then z by roll (radians).
inline Quaternion QuaternionFromEuler(float pitch, float yaw, float roll) {
    // Half angles, because a quaternion acts twice on the vector it turns: a yaw of PI alone gives
    // sy = 1 and the quaternion (0, 1, 0, 0).
    float cx = std::cos(pitch * 0.5f), sx = std::sin(pitch * 0.5f);
    float cy = std::cos(yaw * 0.5f), sy = std::sin(yaw * 0.5f);
    float cz = std::cos(roll * 0.5f), sz = std::sin(roll * 0.5f);
    return {sx * cy * cz - cx * sy * sz,
            cx * sy * cz + sx * cy * sz,
            cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

// Inverse of QuaternionFromEuler: (pitch, yaw, roll) in radians.
inline Vector3 QuaternionToEuler(Quaternion q) {
    Vector3 r;
    float x0 = 2.0f * (q.w * q.x + q.y * q.z);
    float x1 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    r.x = std::atan2(x0, x1);
    float y0 = 2.0f * (q.w * q.y - q.z * q.x);
    // Rounding can push the sine just past 1, where asin would return NaN.
    y0 = y0 > 1.0f ? 1.0f : (y0 < -1.0f ? -1.0f : y0);
    // asin covers only -PI/2 to PI/2, so a larger yaw returns as another triple for the same
    // rotation: 120 degrees of yaw alone comes back as pitch 180, yaw 60, roll 180.
    r.y = std::asin(y0);
    float z0 = 2.0f * (q.w * q.z + q.x * q.y);
    float z1 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    r.z = std::atan2(z0, z1);
    return r;
}

// ---- Matrix ----------------------------------------------------------------------

inline Matrix MatrixIdentity(void) {
    // The braces fill the fields in declared order, m0, m4, m8, m12 first, so each line here is a
    // row.
    return {1.0f, 0.0f, 0.0f, 0.0f,
            0.0f, 1.0f, 0.0f, 0.0f,
            0.0f, 0.0f, 1.0f, 0.0f,
            0.0f, 0.0f, 0.0f, 1.0f};
}

inline Matrix MatrixTranslate(float x, float y, float z) {
    Matrix m = MatrixIdentity();
    m.m12 = x;
    m.m13 = y;
    m.m14 = z;
    return m;
}

inline Matrix MatrixScale(float x, float y, float z) {
    Matrix m = MatrixIdentity();
    m.m0 = x;
    m.m5 = y;
    m.m10 = z;
    return m;
}

// Result applies a first, then b (as column-vector maths: b * a).
inline Matrix MatrixMultiply(Matrix a, Matrix b) {
    Matrix r;
    // Each column of the result is a's column carried through b. Scaling by 2, then moving by 1 in
    // x takes x = 1 to 3; with the arguments swapped it lands on 4.
    r.m0 = a.m0 * b.m0 + a.m1 * b.m4 + a.m2 * b.m8 + a.m3 * b.m12;
    r.m1 = a.m0 * b.m1 + a.m1 * b.m5 + a.m2 * b.m9 + a.m3 * b.m13;
    r.m2 = a.m0 * b.m2 + a.m1 * b.m6 + a.m2 * b.m10 + a.m3 * b.m14;
    r.m3 = a.m0 * b.m3 + a.m1 * b.m7 + a.m2 * b.m11 + a.m3 * b.m15;
    r.m4 = a.m4 * b.m0 + a.m5 * b.m4 + a.m6 * b.m8 + a.m7 * b.m12;
    r.m5 = a.m4 * b.m1 + a.m5 * b.m5 + a.m6 * b.m9 + a.m7 * b.m13;
    r.m6 = a.m4 * b.m2 + a.m5 * b.m6 + a.m6 * b.m10 + a.m7 * b.m14;
    r.m7 = a.m4 * b.m3 + a.m5 * b.m7 + a.m6 * b.m11 + a.m7 * b.m15;
    r.m8 = a.m8 * b.m0 + a.m9 * b.m4 + a.m10 * b.m8 + a.m11 * b.m12;
    r.m9 = a.m8 * b.m1 + a.m9 * b.m5 + a.m10 * b.m9 + a.m11 * b.m13;
    r.m10 = a.m8 * b.m2 + a.m9 * b.m6 + a.m10 * b.m10 + a.m11 * b.m14;
    r.m11 = a.m8 * b.m3 + a.m9 * b.m7 + a.m10 * b.m11 + a.m11 * b.m15;
    r.m12 = a.m12 * b.m0 + a.m13 * b.m4 + a.m14 * b.m8 + a.m15 * b.m12;
    r.m13 = a.m12 * b.m1 + a.m13 * b.m5 + a.m14 * b.m9 + a.m15 * b.m13;
    r.m14 = a.m12 * b.m2 + a.m13 * b.m6 + a.m14 * b.m10 + a.m15 * b.m14;
    r.m15 = a.m12 * b.m3 + a.m13 * b.m7 + a.m14 * b.m11 + a.m15 * b.m15;
    return r;
}

// Rotation about x, then y, then z by the given angles (radians); agrees
// with QuaternionFromEuler for the same angles.
inline Matrix MatrixRotateXYZ(Vector3 angle) {
    float cx = std::cos(angle.x), sx = std::sin(angle.x);
    float cy = std::cos(angle.y), sy = std::sin(angle.y);
    float cz = std::cos(angle.z), sz = std::sin(angle.z);
    // R = Rz * Ry * Rx (column vectors)
    Matrix m = MatrixIdentity();
    // m0, m1, m2 are where the x axis ends up: with only angle.z = PI/2 they are about (0, 1, 0).
    m.m0 = cz * cy;
    m.m1 = sz * cy;
    m.m2 = -sy;
    m.m4 = cz * sy * sx - sz * cx;
    m.m5 = sz * sy * sx + cz * cx;
    m.m6 = cy * sx;
    m.m8 = cz * sy * cx + sz * sx;
    m.m9 = sz * sy * cx - cz * sx;
    m.m10 = cy * cx;
    return m;
}

inline Matrix QuaternionToMatrix(Quaternion q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix m = MatrixIdentity();
    // This form holds only for unit length. For q = (0, 0, 0, 2) it still gives the identity,
    // while Vector3RotateByQuaternion scales by 4, so normalise first if the two must agree.
    m.m0 = 1.0f - 2.0f * (yy + zz);
    m.m1 = 2.0f * (xy + wz);
    m.m2 = 2.0f * (xz - wy);
    m.m4 = 2.0f * (xy - wz);
    m.m5 = 1.0f - 2.0f * (xx + zz);
    m.m6 = 2.0f * (yz + wx);
    m.m8 = 2.0f * (xz + wy);
    m.m9 = 2.0f * (yz - wx);
    m.m10 = 1.0f - 2.0f * (xx + yy);
    return m;
}

// Right-handed view matrix looking from eye to target.
inline Matrix MatrixLookAt(Vector3 eye, Vector3 target, Vector3 up) {
    Vector3 f = Vector3Normalize(Vector3Subtract(eye, target));  // +z of the view
    // Normalised because up need not be a unit vector or perpendicular to f. If up is parallel to
    // f, or eye equals target, s is zero and the view collapses.
    Vector3 s = Vector3Normalize(Vector3CrossProduct(up, f));
    Vector3 u = Vector3CrossProduct(f, s);
    Matrix m = MatrixIdentity();
    // The axes go in as rows, the transpose of the camera's rotation, which is its inverse.
    m.m0 = s.x; m.m4 = s.y; m.m8 = s.z;
    m.m1 = u.x; m.m5 = u.y; m.m9 = u.z;
    m.m2 = f.x; m.m6 = f.y; m.m10 = f.z;
    // Moves the eye to the origin. From eye (0, 0, 5) looking at the origin, m14 is -5, so the
    // target lies at z = -5, ahead of the camera.
    m.m12 = -Vector3DotProduct(s, eye);
    m.m13 = -Vector3DotProduct(u, eye);
    m.m14 = -Vector3DotProduct(f, eye);
    return m;
}

// OpenGL clip space; fovy in radians.
inline Matrix MatrixPerspective(double fovy, double aspect, double nearPlane, double farPlane) {
    // Starts from zero, not the identity: m15 must stay 0 so that, with m11 = -1, w becomes -z and
    // the divide shrinks distant things.
    Matrix m{};
    double f = 1.0 / std::tan(fovy * 0.5);
    m.m0 = (float)(f / aspect);
    m.m5 = (float)f;
    // Maps the near plane to -1 and the far plane to 1 after the divide. With planes 1 and 3, m10
    // is -2 and m14 is -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3. The planes must differ.
    m.m10 = (float)((farPlane + nearPlane) / (nearPlane - farPlane));
    m.m11 = -1.0f;
    m.m14 = (float)(2.0 * farPlane * nearPlane / (nearPlane - farPlane));
    return m;
}

inline Matrix MatrixOrtho(double left, double right, double bottom, double top, double nearPlane,
                          double farPlane) {
    Matrix m = MatrixIdentity();
    // Each pair of bounds maps to -1 and 1, so the two must differ. With left 0 and right 800, m0
    // is 0.0025 and m12 is -1, which puts x = 800 at 1.
    m.m0 = (float)(2.0 / (right - left));
    m.m5 = (float)(2.0 / (top - bottom));
    m.m10 = (float)(-2.0 / (farPlane - nearPlane));
    m.m12 = (float)(-(right + left) / (right - left));
    m.m13 = (float)(-(top + bottom) / (top - bottom));
    m.m14 = (float)(-(farPlane + nearPlane) / (farPlane - nearPlane));
    return m;
}

// The 16 floats in m0..m15 order, ready for glUniformMatrix4fv.
struct float16 {
    float v[16];
};
// Matrix is laid out row by row in memory, so passing its address would give GL the transpose;
// listing the fields restores column order. The array lives in the returned value, so a pointer
// into a temporary lasts only for that full expression.
inline float16 MatrixToFloatV(Matrix m) {
    return {{m.m0, m.m1, m.m2, m.m3, m.m4, m.m5, m.m6, m.m7, m.m8, m.m9, m.m10, m.m11, m.m12,
             m.m13, m.m14, m.m15}};
}
