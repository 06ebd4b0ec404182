#include "light_fit.h"

#include <algorithm>
#include <cfloat>

namespace r3d {

namespace {

// Inside is dot(n, p) + d >= 0.
struct Plane {
    Vector3 n;
    float d;
    float At(Vector3 p) const { return Vector3DotProduct(n, p) + d; }
};

// The plane through a, b and c, turned so that `inside` is on its inner side.
Plane Through(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
    Vector3 n = Vector3CrossProduct(Vector3Subtract(b, a), Vector3Subtract(c, a));
    Plane p{n, -Vector3DotProduct(n, a)};
    if (p.At(inside) < 0.0f) p = {Vector3Negate(n), -p.d};
    return p;
}

// Adds the part of segment ab inside every plane (its two ends) to `out`.
void ClipInto(Vector3 a, Vector3 b, const std::vector<Plane>& planes, std::vector<Vector3>& out) {
    float t0 = 0.0f, t1 = 1.0f;
    for (const Plane& p : planes) {
        float da = p.At(a), db = p.At(b);
        if (da < 0.0f && db < 0.0f) return;
        if (da < 0.0f) t0 = std::max(t0, da / (da - db));
        if (db < 0.0f) t1 = std::min(t1, da / (da - db));
        if (t0 > t1) return;
    }
    out.push_back(Vector3Lerp(a, b, t0));
    out.push_back(Vector3Lerp(a, b, t1));
}

// The twelve edges of a box-shaped solid whose corners are numbered as
// ViewCorners numbers them (near ring, far ring).
constexpr int Edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

}  // namespace

std::array<Vector3, 8> ViewCorners(const ViewVolume& view) {
    Vector3 right = Vector3Normalize(Vector3CrossProduct(view.forward, view.up));
    std::array<Vector3, 8> corners;
    const float dist[2] = {view.nearDist, view.farDist};
    for (int ring = 0; ring < 2; ++ring) {
        float h = view.orthographic ? view.tanHalfFov : dist[ring] * view.tanHalfFov;
        float w = h * view.aspect;
        Vector3 mid = Vector3Add(view.eye, Vector3Scale(view.forward, dist[ring]));
        const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k)
            corners[ring * 4 + k] = Vector3Add(
                mid, Vector3Add(Vector3Scale(right, sx[k] * w), Vector3Scale(view.up, sy[k] * h)));
    }
    return corners;
}

std::vector<Vector3> ViewInsideBox(const ViewVolume& view, Vector3 lo, Vector3 hi) {
    std::array<Vector3, 8> f = ViewCorners(view);
    Vector3 centre{0, 0, 0};
    for (Vector3 c : f) centre = Vector3Add(centre, Vector3Scale(c, 0.125f));
    const std::vector<Plane> viewPlanes = {
        Through(f[0], f[1], f[2], centre), Through(f[4], f[5], f[6], centre),  // near, far
        Through(f[0], f[1], f[5], centre), Through(f[3], f[2], f[6], centre),  // bottom, top
        Through(f[0], f[3], f[7], centre), Through(f[1], f[2], f[6], centre),  // left, right
    };
    const std::vector<Plane> boxPlanes = {
        {{1, 0, 0}, -lo.x}, {{-1, 0, 0}, hi.x}, {{0, 1, 0}, -lo.y},
        {{0, -1, 0}, hi.y}, {{0, 0, 1}, -lo.z}, {{0, 0, -1}, hi.z},
    };
    // The box's corners in the same numbering: a ring at lo.z, then at hi.z.
    std::array<Vector3, 8> b;
    const float bx[4] = {lo.x, hi.x, hi.x, lo.x}, by[4] = {lo.y, lo.y, hi.y, hi.y};
    for (int k = 0; k < 8; ++k) b[k] = {bx[k % 4], by[k % 4], k < 4 ? lo.z : hi.z};

    // Each corner of the common part is a corner of one solid inside the
    // other, or where an edge of one crosses a face of the other: the ends
    // of every edge of each, cut to the other, hold them all.
    std::vector<Vector3> out;
    for (const auto& e : Edges) {
        ClipInto(f[e[0]], f[e[1]], boxPlanes, out);
        ClipInto(b[e[0]], b[e[1]], viewPlanes, out);
    }
    return out;
}

LightRect LightBounds(const Mat4& lightView, const std::vector<Vector3>& receivers,
                      const std::vector<Vector3>& depthFrom) {
    LightRect r{FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX};
    for (Vector3 p : depthFrom) {
        Vector4 q = Transform(lightView, p, 1.0f);
        r.z0 = std::min(r.z0, q.z);
        r.z1 = std::max(r.z1, q.z);
    }
    for (Vector3 p : receivers.empty() ? depthFrom : receivers) {
        Vector4 q = Transform(lightView, p, 1.0f);
        r.x0 = std::min(r.x0, q.x);
        r.x1 = std::max(r.x1, q.x);
        r.y0 = std::min(r.y0, q.y);
        r.y1 = std::max(r.y1, q.y);
    }
    return r;
}

bool StillServes(const LightRect& map, const LightRect& need) {
    bool covers = need.x0 >= map.x0 && need.x1 <= map.x1 && need.y0 >= map.y0 &&
                  need.y1 <= map.y1 && need.z0 >= map.z0 && need.z1 <= map.z1;
    float used = std::max(need.Width() / std::max(map.Width(), 1e-6f),
                          need.Height() / std::max(map.Height(), 1e-6f));
    return covers && used >= 0.5f;
}

LightRect WithRoom(const LightRect& need) {
    // A tenth of the larger side all round: the view can move that far
    // before the map has to follow it.
    float side = std::max({need.Width(), need.Height(), 0.01f});
    float room = 0.1f * side;
    float depthRoom = 1.0f + 0.05f * (need.z1 - need.z0);
    float cx = 0.5f * (need.x0 + need.x1), cy = 0.5f * (need.y0 + need.y1);
    float hw = 0.5f * std::max(need.Width(), 0.01f) + room;
    float hh = 0.5f * std::max(need.Height(), 0.01f) + room;
    return {cx - hw, cx + hw, cy - hh, cy + hh, need.z0 - depthRoom, need.z1 + depthRoom};
}

}  // namespace r3d
