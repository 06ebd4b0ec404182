#include "shape_models.h"

#include "builtin_meshes.h"

namespace r3d {

aiMesh* ShapeMesh(BuiltInShape shape) {
    aiMesh* mesh = BuiltInMesh(shape);
    // Files are read with their v flipped for GL's bottom-up textures.
    if (mesh)
        for (unsigned v = 0; v < mesh->mNumVertices; ++v)
            mesh->mTextureCoords[0][v].y = 1.0f - mesh->mTextureCoords[0][v].y;
    return mesh;
}

}  // namespace r3d
