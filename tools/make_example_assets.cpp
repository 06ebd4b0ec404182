// Writes the example modules' models into one directory: a plain white cube
// as OBJ (cube.obj, cube.mtl) and a wooden crate as glTF with its texture
// beside it (crate.gltf, crate.bin, crate.png). Each file is read back the
// way the renderer reads it, texture reference included.
//
// Usage: make_example_assets <directory>
#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "mesh_shapes.h"

namespace {

namespace fs = std::filesystem;

constexpr int TextureSize = 256;
constexpr const char* TextureName = "crate.png";

// Planks across, a dark frame around the face and a brace from corner to
// corner: a pattern whose light and dark parts show at any distance.
std::vector<unsigned char> CratePixels() {
    std::vector<unsigned char> rgba(TextureSize * TextureSize * 4);
    const int frame = 28, brace = 14, plank = 38;
    for (int y = 0; y < TextureSize; ++y)
        for (int x = 0; x < TextureSize; ++x) {
            // Grain: a cheap hash per plank row and column stripe.
            const int row = y / plank;
            const std::uint32_t h = static_cast<std::uint32_t>(row * 7919 + (x / 3) * 104729) * 2654435761u;
            const float grain = 0.85f + 0.15f * static_cast<float>((h >> 24) & 255) / 255.0f;
            float r = 196, g = 140, b = 78;  // light wood
            if (y % plank < 2) r = 92, g = 58, b = 30;  // gaps between planks
            const bool onFrame = x < frame || y < frame || x >= TextureSize - frame || y >= TextureSize - frame;
            const bool onBrace = std::abs(x - y) < brace;
            if (onFrame || onBrace) r = 120, g = 76, b = 36;  // dark boards
            if (onFrame && (x % (TextureSize - frame) < 4 || y % (TextureSize - frame) < 4))
                r = 40, g = 40, b = 44;  // iron edges
            unsigned char* p = &rgba[(y * TextureSize + x) * 4];
            p[0] = static_cast<unsigned char>(std::min(255.0f, r * grain));
            p[1] = static_cast<unsigned char>(std::min(255.0f, g * grain));
            p[2] = static_cast<unsigned char>(std::min(255.0f, b * grain));
            p[3] = 255;
        }
    return rgba;
}

aiMaterial* WhiteMaterial(const char* name, const char* texture) {
    auto* m = new aiMaterial();
    aiString materialName(name);
    m->AddProperty(&materialName, AI_MATKEY_NAME);
    aiColor4D white(1.0f, 1.0f, 1.0f, 1.0f);
    m->AddProperty(&white, 1, AI_MATKEY_COLOR_DIFFUSE);
    m->AddProperty(&white, 1, AI_MATKEY_BASE_COLOR);
    float metallic = 0.0f, roughness = 0.7f;
    m->AddProperty(&metallic, 1, AI_MATKEY_METALLIC_FACTOR);
    m->AddProperty(&roughness, 1, AI_MATKEY_ROUGHNESS_FACTOR);
    if (texture) {
        aiString file(texture);
        m->AddProperty(&file, AI_MATKEY_TEXTURE(aiTextureType_DIFFUSE, 0));
        m->AddProperty(&file, AI_MATKEY_TEXTURE(aiTextureType_BASE_COLOR, 0));
    }
    return m;
}

// One mesh on the root node, one material.
aiScene* OneMeshScene(aiMesh* mesh, aiMaterial* material) {
    auto* scene = new aiScene();
    scene->mNumMaterials = 1;
    scene->mMaterials = new aiMaterial*[1]{material};
    mesh->mMaterialIndex = 0;
    scene->mNumMeshes = 1;
    scene->mMeshes = new aiMesh*[1]{mesh};
    scene->mRootNode = new aiNode("Root");
    scene->mRootNode->mNumMeshes = 1;
    scene->mRootNode->mMeshes = new unsigned[1]{0};
    return scene;
}

bool Write(aiScene* scene, const char* format, const fs::path& file) {
    Assimp::Exporter exporter;
    const bool written = exporter.Export(scene, format, file.string()) == AI_SUCCESS;
    if (!written)
        std::fprintf(stderr, "make_example_assets: could not write %s: %s\n", file.c_str(),
                     exporter.GetErrorString());
    delete scene;
    return written;
}

// Reads a file back with the renderer's own steps and reports what it holds.
bool Check(const fs::path& file, bool textured) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(file.string(), aiProcess_Triangulate | aiProcess_FlipUVs);
    if (!scene || scene->mNumMeshes == 0 || !scene->mMeshes[0]->HasTextureCoords(0)) {
        std::fprintf(stderr, "make_example_assets: %s does not read back with texture coordinates: %s\n",
                     file.c_str(), importer.GetErrorString());
        return false;
    }
    aiString texture;
    const aiMaterial* material = scene->mMaterials[scene->mMeshes[0]->mMaterialIndex];
    const bool found = material->GetTexture(aiTextureType_BASE_COLOR, 0, &texture) == AI_SUCCESS ||
                       material->GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS;
    if (textured && (!found || fs::path(texture.C_Str()).filename() != TextureName)) {
        std::fprintf(stderr, "make_example_assets: %s lost its texture reference\n", file.c_str());
        return false;
    }
    std::printf("%s: %u vertices%s%s\n", file.c_str(), scene->mMeshes[0]->mNumVertices,
                found ? ", texture " : "", found ? texture.C_Str() : "");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_example_assets <directory>\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code error;
    fs::create_directories(dir, error);

    const std::vector<unsigned char> pixels = CratePixels();
    const fs::path png = dir / TextureName;
    if (!stbi_write_png(png.c_str(), TextureSize, TextureSize, 4, pixels.data(), TextureSize * 4)) {
        std::fprintf(stderr, "make_example_assets: could not write %s\n", png.c_str());
        return 1;
    }

    const bool ok =
        Write(OneMeshScene(shapes::Box(1, 1, 1), WhiteMaterial("White", nullptr)), "obj", dir / "cube.obj") &&
        Write(OneMeshScene(shapes::Box(1, 1, 1), WhiteMaterial("Crate", TextureName)), "gltf2",
              dir / "crate.gltf") &&
        Check(dir / "cube.obj", false) && Check(dir / "crate.gltf", true);
    return ok ? 0 : 1;
}
