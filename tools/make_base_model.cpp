// Builds the sample game's model, a small courtyard of solids on a checkered
// floor, and writes it as ASCII FBX (assimp's binary FBX writer produces
// files its own reader rejects).
//
// Usage: make_base_model [output.fbx]   (default: assets/base.fbx)
//
// The layout is made for the sample's viewpoint: camera at (-2, 1.75, -6)
// looking along +z (so +x is on the left of the picture), light at
// (-5, 2, -5). Everything stands within x in [-6, 3], z in [-1, 6], so the
// shadows fall where the camera looks, partly onto the wall at the back.
#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tool_args.h"

#include "mesh_shapes.h"

namespace {

struct MaterialLook {
    const char* name;
    float r, g, b;  // linear base colour
    float metallic;
    float roughness;
};

// Metallic travels as reflectivity and roughness as a Phong exponent: the FBX
// reader turns shininess s back into roughness 1 - sqrt(s / 100).
aiMaterial* MakeMaterial(const MaterialLook& look) {
    auto* m = new aiMaterial();
    aiString name(look.name);
    m->AddProperty(&name, AI_MATKEY_NAME);
    aiColor3D diffuse(look.r, look.g, look.b);
    m->AddProperty(&diffuse, 1, AI_MATKEY_COLOR_DIFFUSE);
    aiColor4D base(look.r, look.g, look.b, 1.0f);
    m->AddProperty(&base, 1, AI_MATKEY_BASE_COLOR);
    aiColor3D specular(0.5f, 0.5f, 0.5f);
    m->AddProperty(&specular, 1, AI_MATKEY_COLOR_SPECULAR);
    float shininess = 100.0f * (1.0f - look.roughness) * (1.0f - look.roughness);
    m->AddProperty(&shininess, 1, AI_MATKEY_SHININESS);
    float reflectivity = look.metallic;
    m->AddProperty(&reflectivity, 1, AI_MATKEY_REFLECTIVITY);
    float metallic = look.metallic, roughness = look.roughness;
    m->AddProperty(&metallic, 1, AI_MATKEY_METALLIC_FACTOR);
    m->AddProperty(&roughness, 1, AI_MATKEY_ROUGHNESS_FACTOR);
    return m;
}

enum MaterialId { FloorLight, FloorDark, RedPlastic, BlueMetal, Gold, WhiteGloss, Green, Concrete };

const MaterialLook Materials[] = {
    {"FloorLight", 0.56f, 0.55f, 0.52f, 0.0f, 0.85f},
    {"FloorDark", 0.36f, 0.36f, 0.35f, 0.0f, 0.80f},
    {"RedPlastic", 0.72f, 0.10f, 0.06f, 0.0f, 0.40f},
    {"BlueMetal", 0.40f, 0.55f, 0.90f, 1.0f, 0.30f},
    {"Gold", 1.00f, 0.76f, 0.33f, 1.0f, 0.25f},
    {"WhiteGloss", 0.85f, 0.85f, 0.83f, 0.0f, 0.15f},
    {"Green", 0.18f, 0.50f, 0.22f, 0.0f, 0.60f},
    {"Concrete", 0.48f, 0.47f, 0.45f, 0.0f, 0.95f},
};

struct Placed {
    const char* name;
    aiMesh* mesh;
    MaterialId material;
    aiVector3D position;
    float yawDegrees;
};

aiScene* BuildScene() {
    std::vector<Placed> parts;
    // Checkered floor, 20 x 20 in 2 m tiles.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            float x0 = -10.0f + 2.0f * (float)i, z0 = -10.0f + 2.0f * (float)j;
            parts.push_back({"FloorTile", shapes::Quad(x0, z0, x0 + 2.0f, z0 + 2.0f),
                             ((i + j) & 1) ? FloorDark : FloorLight, {0, 0, 0}, 0.0f});
        }
    parts.push_back({"RedCube", shapes::Box(1.5f, 1.5f, 1.5f), RedPlastic, {0.2f, 0.75f, 1.5f}, 20.0f});
    parts.push_back({"SmallCube", shapes::Box(0.6f, 0.6f, 0.6f), WhiteGloss, {0.1f, 1.8f, 1.5f}, 45.0f});
    parts.push_back({"BlueCube", shapes::Box(1.0f, 1.0f, 1.0f), BlueMetal, {-2.9f, 0.5f, 0.6f}, -30.0f});
    parts.push_back({"GoldColumn", shapes::Cylinder(0.45f, 2.4f, 32), Gold, {-5.0f, 1.2f, 3.2f}, 0.0f});
    parts.push_back({"Ball", shapes::Sphere(0.7f, 32, 16), WhiteGloss, {-1.7f, 0.7f, 3.0f}, 0.0f});
    parts.push_back({"Ramp", shapes::Wedge(1.6f, 1.0f, 2.6f), Green, {2.6f, 0.0f, 3.4f}, -15.0f});
    parts.push_back({"Wall", shapes::Box(8.0f, 2.2f, 0.4f), Concrete, {-2.0f, 1.1f, 5.6f}, 0.0f});
    parts.push_back({"Step", shapes::Box(1.2f, 0.4f, 1.2f), Concrete, {-4.4f, 0.2f, -0.6f}, 10.0f});
    auto* scene = new aiScene();
    scene->mNumMaterials = (unsigned)(sizeof Materials / sizeof Materials[0]);
    scene->mMaterials = new aiMaterial*[scene->mNumMaterials];
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) scene->mMaterials[i] = MakeMaterial(Materials[i]);

    scene->mNumMeshes = (unsigned)parts.size();
    scene->mMeshes = new aiMesh*[parts.size()];
    scene->mRootNode = new aiNode("Base");
    scene->mRootNode->mNumChildren = (unsigned)parts.size();
    scene->mRootNode->mChildren = new aiNode*[parts.size()];
    for (size_t i = 0; i < parts.size(); ++i) {
        const Placed& p = parts[i];
        p.mesh->mMaterialIndex = p.material;
        p.mesh->mName = aiString(std::string(p.name) + "Mesh");
        scene->mMeshes[i] = p.mesh;
        auto* node = new aiNode(p.name + (p.material <= FloorDark ? std::to_string(i) : ""));
        aiMatrix4x4 t, r;
        aiMatrix4x4::Translation(p.position, t);
        aiMatrix4x4::RotationY(p.yawDegrees * 3.14159265f / 180.0f, r);
        node->mTransformation = t * r;
        node->mNumMeshes = 1;
        node->mMeshes = new unsigned[1]{(unsigned)i};
        node->mParent = scene->mRootNode;
        scene->mRootNode->mChildren[i] = node;
    }
    return scene;
}

}  // namespace

constexpr const char* Usage =
    "Usage: make_base_model [output.fbx]\n"
    "Writes the sample game's model as ASCII FBX to output.fbx (default: assets/base.fbx)\n"
    "and reads it back to check that it loads.\n";

int main(int argc, char** argv) {
    ToolArgs args = ParseToolArgs(argc, argv, Usage, 1);
    std::string out_path = args.operands.empty() ? "assets/base.fbx" : args.operands[0];
    const char* out = out_path.c_str();
    aiScene* scene = BuildScene();
    Assimp::Exporter exporter;
    if (exporter.Export(scene, "fbxa", out) != AI_SUCCESS) {
        std::fprintf(stderr, "make_base_model: could not write %s: %s\n", out,
                     exporter.GetErrorString());
        delete scene;
        return 1;
    }
    delete scene;

    // Read it back the way the renderer will, to catch a file that does not load.
    Assimp::Importer importer;
    const aiScene* check = importer.ReadFile(out, 0);
    if (!check || check->mNumMeshes == 0) {
        std::fprintf(stderr, "make_base_model: %s does not read back: %s\n", out,
                     importer.GetErrorString());
        return 1;
    }
    unsigned vertices = 0;
    for (unsigned i = 0; i < check->mNumMeshes; ++i) vertices += check->mMeshes[i]->mNumVertices;
    std::printf("%s: %u meshes, %u materials, %u vertices\n", out, check->mNumMeshes,
                check->mNumMaterials, vertices);
    return 0;
}
