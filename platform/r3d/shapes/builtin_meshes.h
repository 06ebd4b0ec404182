// The built-in shapes' meshes at the tessellation they are drawn with. The
// renderer's models and the collision world's triangles both come from
// here, so a ray meets a sphere where it is drawn.
#pragma once

#include <assimp/scene.h>

#include "builtin_shapes.h"

namespace r3d {

// A new mesh the caller owns (texture coordinates as generated, v up), or
// null for BuiltInShape::None.
aiMesh* BuiltInMesh(BuiltInShape shape);

}  // namespace r3d
