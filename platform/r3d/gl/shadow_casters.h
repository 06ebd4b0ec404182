// Shadow casters: the frame's recorded instances, culled against a shadow
// map's view and packed into one buffer, so each map pass draws every mesh
// once for just the instances that can reach that map (a cube face sees a
// sixth of the scene or so).
#pragma once

#include <vector>

#include "internal.h"
#include "pass_times.h"

namespace r3d {

struct CasterRun {
    unsigned int model;
    int first;  // element of the caster buffer
    int count;
};
using CasterList = std::vector<CasterRun>;

// The volume a view-projection matrix sees, as six planes.
struct Frustum {
    explicit Frustum(const Mat4& viewProj);
    // Whether a bounding sphere (x, y, z, r) meets it.
    bool Meets(const Vector4& sphere) const;
    float planes[6][4];
};

// Starts a light's gathering: forgets what was packed before.
void BeginCasters();
// Packs the instances whose bounding spheres meet the frustum of `viewProj`.
// Of the recorded instances (draw order, as CasterSpheres) only those set in
// `only` are looked at, all when it is null; the indices packed are added
// to `picked` when given.
CasterList GatherFrustum(const Mat4& viewProj, const std::vector<unsigned char>* only = nullptr,
                         std::vector<int>* picked = nullptr);
// Packs the instances that can touch cube face `face` (GL order +X, -X, +Y,
// -Y, +Z, -Z) of a cube centred at `origin` reaching `range`; `only` and
// `picked` as above.
CasterList GatherCubeFace(Vector3 origin, float range, int face, const std::vector<unsigned char>* only = nullptr,
                          std::vector<int>* picked = nullptr);
// Sends what was packed to the GPU; call once after gathering, before drawing.
void UploadCasters();
// Draws the runs with the bound depth program: one instanced draw per mesh.
void DrawCasters(const CasterList& runs);
// Timed frames (pass_times.h): what each model's draws took in the map
// being drawn, from the last call on.
std::vector<passes::GroupTime> TakeGroupTimes();
// Vertices DrawCasters has sent since the last reset (pass_times.h).
long long CasterVertices();
void ResetCasterVertices();

// World bounding spheres (x, y, z, r) of the recorded instances, in draw
// order, worked out once a frame (kept in Render); the scene bounds use them
// too.
const std::vector<Vector4>& CasterSpheres();

}  // namespace r3d
