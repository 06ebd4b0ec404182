/*
 * Turns a built-in shape or a model file into one flat list of vertices and triangle indices:
 * either source ends as Assimp meshes, and Append adds each one after those already gathered.
 */
#include "ModelTriangles.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <memory>

#include "builtin_meshes.h"

namespace Physics {

namespace {

void Append(const aiMesh& mesh, ModelTriangles& out) {
    // Taken before the vertices go in: each mesh counts its own from 0, so its indices shift by
    // those already held. With 24 floats gathered, base is 8 and index 2 becomes 10.
    const int base = static_cast<int>(out.vertices.size() / 3);
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        out.vertices.push_back(mesh.mVertices[v].x);
        out.vertices.push_back(mesh.mVertices[v].y);
        out.vertices.push_back(mesh.mVertices[v].z);
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3) continue;
        for (unsigned k = 0; k < 3; ++k) out.indices.push_back(base + static_cast<int>(face.mIndices[k]));
    }
}

}  // namespace

ModelTriangles LoadModelTriangles(const std::string& path) {
    ModelTriangles triangles;
    if (r3d::BuiltInShape shape = r3d::BuiltInShapeOf(path); shape != r3d::BuiltInShape::None) {
        std::unique_ptr<aiMesh> mesh(r3d::BuiltInMesh(shape));
        if (mesh) Append(*mesh, triangles);
        return triangles;
    }
    if (path.empty()) return triangles;
    Assimp::Importer importer;
    // Points and lines have no surface to hit.
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    const aiScene* scene = importer.ReadFile(
        path, aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_PreTransformVertices |
                  aiProcess_SortByPType);
    // A failed read gives no triangles, not an exception. The importer owns the scene and frees it
    // on return, so Append copies what is kept.
    if (scene == nullptr) return triangles;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) Append(*scene->mMeshes[m], triangles);
    return triangles;
}

}  // namespace Physics
