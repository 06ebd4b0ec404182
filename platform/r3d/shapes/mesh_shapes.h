// Simple solids as assimp meshes: the renderer's built-in shapes, the asset
// generator's models and the demo's.
// Each mesh is built around its own origin with outward normals and
// counter-clockwise front faces; the caller owns the returned mesh.
#pragma once

#include <assimp/scene.h>

namespace shapes {

aiMesh* Box(float sx, float sy, float sz);                       // centred
aiMesh* Cylinder(float radius, float height, int segments);      // centred, axis y
aiMesh* Sphere(float radius, int slices, int stacks);            // centred
// Centred, axis y, `height` tall from end to end; each rounded end has
// `capStacks` rings.
aiMesh* Capsule(float radius, float height, int slices, int capStacks);
aiMesh* Cone(float radius, float height, int segments);  // centred, apex up
aiMesh* Wedge(float sx, float sy, float sz);  // ramp rising towards +z, base on y = 0
// Flat quad on y = 0 facing +y, from (x0, z0) to (x1, z1).
aiMesh* Quad(float x0, float z0, float x1, float z1);

}  // namespace shapes
