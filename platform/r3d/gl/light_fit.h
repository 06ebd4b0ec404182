// Where a directional light's map goes: the part of the camera's view that
// holds something to receive a shadow, seen from the light. Pure geometry,
// no GL.
#pragma once

#include <array>
#include <vector>

#include "mat4.h"

namespace r3d {

// The camera's view volume, cut at `farDist` (perspective, or orthographic
// with `tanHalfFov` the half height).
struct ViewVolume {
    Vector3 eye{0, 0, 0};
    Vector3 forward{0, 0, -1};  // unit
    Vector3 up{0, 1, 0};        // unit, square to forward
    float tanHalfFov = 1.0f;
    float aspect = 1.0f;
    bool orthographic = false;
    float nearDist = 0.05f;
    float farDist = 60.0f;
};

// Near corners, then far corners; each four counter-clockwise from the
// bottom left as the camera sees them.
std::array<Vector3, 8> ViewCorners(const ViewVolume& view);

// The corners of the part of the view inside the box [lo, hi]: what lies in
// both is the convex hull of these points. Empty when the two do not meet.
std::vector<Vector3> ViewInsideBox(const ViewVolume& view, Vector3 lo, Vector3 hi);

// A box in the light's view space (x right, y up, looking down -z).
struct LightRect {
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
};

// Light-space bounds of the points through `lightView`; z from `depthFrom`
// (everything that may cast), x and y from `receivers`.
LightRect LightBounds(const Mat4& lightView, const std::vector<Vector3>& receivers,
                      const std::vector<Vector3>& depthFrom);

// Whether a map drawn over `map` still serves a frame that needs `need`:
// it covers it, and is not more than twice as wide as it needs to be (a map
// grown too large for the view wastes its resolution).
bool StillServes(const LightRect& map, const LightRect& need);

// The rectangle a new map is drawn over: `need` with room to spare on every
// side, so that the camera can move a while before the map is redrawn.
LightRect WithRoom(const LightRect& need);

}  // namespace r3d
