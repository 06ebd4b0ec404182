// Small matrix helpers on top of raymath: column-major float[16] arrays as
// GL takes them.
#pragma once

#include "raymath.h"

namespace r3d {

struct Mat4 {
    float m[16];
};

inline Mat4 ToMat4(Matrix a) {
    float16 f = MatrixToFloatV(a);
    Mat4 out;
    for (int i = 0; i < 16; ++i) out.m[i] = f.v[i];
    return out;
}

// Column-major product a * b (b applied first).
inline Mat4 Mul(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

// a * (v, w) -> xyz, w.
inline Vector4 Transform(const Mat4& a, Vector3 v, float w) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * w};
}

// General inverse (cofactors); a singular matrix gives the identity.
Mat4 Inverse(const Mat4& a);

}  // namespace r3d
