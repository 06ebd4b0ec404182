// The meshes of the built-in shapes (front/builtin_shapes.h).
#pragma once

#include <assimp/mesh.h>

#include "builtin_shapes.h"

namespace r3d {

// A new mesh the caller owns, its texture coordinates as a file's come out
// of the loader (v flipped); null for BuiltInShape::None.
aiMesh* ShapeMesh(BuiltInShape shape);

}  // namespace r3d
