// Simple solids as assimp meshes, for the asset generator and the demo.
// Each mesh is built around its own origin with outward normals and
// counter-clockwise front faces; the caller owns the returned mesh.
#pragma once

#include <assimp/scene.h>

namespace shapes {

aiMesh* Box(float sx, float sy, float sz);                       // centred
aiMesh* Cylinder(float radius, float height, int segments);      // centred, axis y
aiMesh* Sphere(float radius, int slices, int stacks);            // centred
aiMesh* Wedge(float sx, float sy, float sz);  // ramp rising towards +z, base on y = 0
// Flat quad on y = 0 facing +y, from (x0, z0) to (x1, z1).
aiMesh* Quad(float x0, float z0, float x1, float z1);

}  // namespace shapes
