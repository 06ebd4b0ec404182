// Model files through assimp: node transforms baked into the vertices,
// triangles only, normals generated where missing, metallic-roughness
// materials and base-colour textures. Built-in shapes take the same way to
// the GPU from their generated meshes.
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cctype>
#include <fstream>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "internal.h"
#include "shape_models.h"
#include "texture_loader.h"

namespace r3d {

std::map<unsigned int, ModelData> Models;

namespace {

// How a texture or material file of the model is named in a warning.
std::string ModelPart(const char* modelPath, const char* part, const std::string& name) {
    return std::string("model \"") + modelPath + "\": " + part + " \"" + name + "\"";
}

// An OBJ names its material libraries on "mtllib" lines; the importer
// passes over one it cannot find without a word, and the model then shows
// in plain white. Each missing one is named.
void SayMissingMaterialLibraries(const std::filesystem::path& file, const char* modelPath) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".obj") return;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 6, "mtllib") != 0 || line.size() < 7 || !std::isspace((unsigned char)line[6]))
            continue;
        size_t from = line.find_first_not_of(" \t", 6), to = line.find_last_not_of(" \t\r");
        if (from == std::string::npos) continue;
        std::string name = line.substr(from, to - from + 1);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file.parent_path() / name, ec))
            Say(ModelPart(modelPath, "material library", name) +
                " not found: its materials are plain white");
    }
}

// Texture references: "*N" or a name matching an embedded texture, else a
// file relative to the model's directory (Windows separators tolerated).
GLuint LoadTexture(const aiScene* scene, const std::string& ref,
                   const std::filesystem::path& modelDir, const char* modelPath) {
    if (const aiTexture* tex = scene->GetEmbeddedTexture(ref.c_str())) {
        if (tex->mHeight == 0)
            return TextureFromMemory(reinterpret_cast<const unsigned char*>(tex->pcData),
                                     (int)tex->mWidth, ModelPart(modelPath, "texture", ref));
        std::vector<unsigned char> rgba((size_t)tex->mWidth * tex->mHeight * 4);
        for (size_t i = 0; i < (size_t)tex->mWidth * tex->mHeight; ++i) {
            const aiTexel& t = tex->pcData[i];
            rgba[i * 4 + 0] = t.r;
            rgba[i * 4 + 1] = t.g;
            rgba[i * 4 + 2] = t.b;
            rgba[i * 4 + 3] = t.a;
        }
        return TextureFromPixels(rgba.data(), (int)tex->mWidth, (int)tex->mHeight,
                                 ModelPart(modelPath, "texture", ref));
    }
    std::string clean = ref;
    std::replace(clean.begin(), clean.end(), '\\', '/');
    std::filesystem::path rel(clean);
    std::vector<std::filesystem::path> candidates;
    if (rel.is_absolute()) candidates.push_back(rel);
    else candidates.push_back(modelDir / rel);
    candidates.push_back(modelDir / rel.filename());
    for (const auto& c : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(c, ec))
            if (GLuint t = TextureFromFile(c.string(), ModelPart(modelPath, "texture", ref))) return t;
    }
    Say(std::string("model \"") + modelPath + "\": could not load texture \"" + ref + "\"");
    return 0;
}

Material ReadMaterial(const aiMaterial* m) {
    Material out;
    aiColor4D c;
    if (m->Get(AI_MATKEY_BASE_COLOR, c) == AI_SUCCESS ||
        m->Get(AI_MATKEY_COLOR_DIFFUSE, c) == AI_SUCCESS) {
        out.baseColor[0] = c.r;
        out.baseColor[1] = c.g;
        out.baseColor[2] = c.b;
        out.baseColor[3] = c.a;
    }
    // Metallic: the PBR key, else reflectivity (what FBX writers store it as).
    float f = 0.0f;
    if (m->Get(AI_MATKEY_METALLIC_FACTOR, f) == AI_SUCCESS) out.metallic = f;
    else if (m->Get(AI_MATKEY_REFLECTIVITY, f) == AI_SUCCESS) out.metallic = f;
    // Roughness: the PBR key, else from the Phong exponent through the usual
    // Blinn-Phong to GGX match, alpha^2 = 2 / (n + 2).
    if (m->Get(AI_MATKEY_ROUGHNESS_FACTOR, f) == AI_SUCCESS) {
        out.roughness = f;
    } else if (m->Get(AI_MATKEY_SHININESS, f) == AI_SUCCESS && f > 0.0f) {
        out.roughness = std::pow(2.0f / (f + 2.0f), 0.25f);
    }
    out.metallic = std::clamp(out.metallic, 0.0f, 1.0f);
    out.roughness = std::clamp(out.roughness, 0.0f, 1.0f);
    // Emission: the emissive colour (an OBJ's Ke, glTF's emissive factor)
    // times its intensity where the format has one.
    aiColor3D e(0.0f, 0.0f, 0.0f);
    if (m->Get(AI_MATKEY_COLOR_EMISSIVE, e) == AI_SUCCESS) {
        float intensity = 1.0f;
        if (m->Get(AI_MATKEY_EMISSIVE_INTENSITY, intensity) != AI_SUCCESS || !(intensity >= 0.0f))
            intensity = 1.0f;
        out.emissive[0] = std::max(e.r, 0.0f) * intensity;
        out.emissive[1] = std::max(e.g, 0.0f) * intensity;
        out.emissive[2] = std::max(e.b, 0.0f) * intensity;
    }
    return out;
}

// Closed when every directed edge has its reverse, matching vertices by
// position (faces of a box share corners but not normals).
bool IsClosed(const aiMesh* src, const std::vector<unsigned int>& indices) {
    std::map<std::tuple<float, float, float>, unsigned int> ids;
    std::vector<unsigned int> corner(src->mNumVertices);
    for (unsigned v = 0; v < src->mNumVertices; ++v) {
        const aiVector3D& p = src->mVertices[v];
        corner[v] = ids.emplace(std::make_tuple(p.x, p.y, p.z), (unsigned int)ids.size()).first->second;
    }
    std::map<std::pair<unsigned int, unsigned int>, int> edges;
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            unsigned int a = corner[indices[t + k]], b = corner[indices[t + (k + 1) % 3]];
            if (a == b) continue;
            ++edges[{a, b}];
        }
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != count) return false;
    }
    return !edges.empty();
}

Mesh UploadMesh(const aiMesh* src, ModelData& model) {
    std::vector<float> vertices;
    vertices.reserve((size_t)src->mNumVertices * 8);
    aiVector3D lo(FLT_MAX, FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (unsigned v = 0; v < src->mNumVertices; ++v) {
        const aiVector3D& p = src->mVertices[v];
        aiVector3D n = src->mNormals ? src->mNormals[v] : aiVector3D(0, 1, 0);
        aiVector3D t = src->mTextureCoords[0] ? src->mTextureCoords[0][v] : aiVector3D(0, 0, 0);
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
        lo = aiVector3D(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = aiVector3D(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        model.boundsMin = {std::min(model.boundsMin.x, p.x), std::min(model.boundsMin.y, p.y),
                           std::min(model.boundsMin.z, p.z)};
        model.boundsMax = {std::max(model.boundsMax.x, p.x), std::max(model.boundsMax.y, p.y),
                           std::max(model.boundsMax.z, p.z)};
    }
    std::vector<unsigned int> indices;
    indices.reserve((size_t)src->mNumFaces * 3);
    for (unsigned f = 0; f < src->mNumFaces; ++f) {
        const aiFace& face = src->mFaces[f];
        if (face.mNumIndices != 3) continue;
        indices.insert(indices.end(), {face.mIndices[0], face.mIndices[1], face.mIndices[2]});
    }

    Mesh mesh;
    mesh.indexCount = (GLsizei)indices.size();
    mesh.material = (int)src->mMaterialIndex;
    mesh.closed = IsClosed(src, indices);
    mesh.extent = 0.5f * (hi - lo).Length();
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(ATTR_POSITION);
    glVertexAttribPointer(ATTR_POSITION, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
    glEnableVertexAttribArray(ATTR_NORMAL);
    glVertexAttribPointer(ATTR_NORMAL, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
    glEnableVertexAttribArray(ATTR_TEXCOORD);
    glVertexAttribPointer(ATTR_TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride,
                          (void*)(6 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(indices.size() * sizeof(unsigned int)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return mesh;
}

void ComputeSphere(ModelData& model) {
    Vector3 lo = model.boundsMin, hi = model.boundsMax;
    model.center = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
    float dx = hi.x - lo.x, dy = hi.y - lo.y, dz = hi.z - lo.z;
    model.radius = 0.5f * std::sqrt(dx * dx + dy * dy + dz * dz);
}

void FreeModel(ModelData& model) {
    for (Mesh& m : model.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    if (!model.textures.empty())
        glDeleteTextures((GLsizei)model.textures.size(), model.textures.data());
    model = ModelData{};
}

// One mesh of the default material.
void LoadShape(BuiltInShape shape, ModelData& model) {
    std::unique_ptr<aiMesh> src(ShapeMesh(shape));
    model.materials.push_back(Material{});
    model.meshes.push_back(UploadMesh(src.get(), model));
}

}  // namespace

bool backend::LoadModel(unsigned int id, const char* filePath) {
    if (BuiltInShape shape = BuiltInShapeOf(filePath ? filePath : ""); shape != BuiltInShape::None) {
        ModelData model;
        model.boundsMin = {FLT_MAX, FLT_MAX, FLT_MAX};
        model.boundsMax = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
        LoadShape(shape, model);
        ComputeSphere(model);
        Models.emplace(id, std::move(model));
        return true;
    }
    if (!filePath || !*filePath) {
        SayModelNotLoaded(filePath ? filePath : "", "no file name given");
        return false;
    }
    Assimp::Importer importer;
    // Hard edges above 80 degrees when normals must be generated, so boxes
    // stay boxes; points and lines are dropped.
    importer.SetPropertyFloat(AI_CONFIG_PP_GSN_MAX_SMOOTHING_ANGLE, 80.0f);
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE,
                                aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    const unsigned int steps = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                               aiProcess_GenSmoothNormals | aiProcess_PreTransformVertices |
                               aiProcess_SortByPType | aiProcess_GenUVCoords |
                               aiProcess_TransformUVCoords | aiProcess_FlipUVs |
                               aiProcess_ImproveCacheLocality | aiProcess_RemoveRedundantMaterials;
    const aiScene* scene = importer.ReadFile(filePath, steps);
    if (!scene) {
        SayModelNotLoaded(filePath, importer.GetErrorString());
        return false;
    }
    if ((scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        SayModelNotLoaded(filePath, "the file holds an incomplete scene");
        return false;
    }

    SayMissingMaterialLibraries(filePath, filePath);

    ModelData model;
    model.boundsMin = {FLT_MAX, FLT_MAX, FLT_MAX};
    model.boundsMax = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    std::filesystem::path dir = std::filesystem::path(filePath).parent_path();
    std::unordered_map<std::string, GLuint> textureByRef;

    // A texture named by several materials is loaded once.
    auto texture = [&](const aiString& ref) {
        std::string key = ref.C_Str();
        auto found = textureByRef.find(key);
        if (found != textureByRef.end()) return found->second;
        GLuint t = LoadTexture(scene, key, dir, filePath);
        textureByRef[key] = t;
        if (t) model.textures.push_back(t);
        return t;
    };
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        const aiMaterial* src = scene->mMaterials[i];
        Material mat = ReadMaterial(src);
        aiString ref;
        if (src->GetTexture(aiTextureType_BASE_COLOR, 0, &ref) == AI_SUCCESS ||
            src->GetTexture(aiTextureType_DIFFUSE, 0, &ref) == AI_SUCCESS)
            mat.albedo = texture(ref);
        if (src->GetTexture(aiTextureType_EMISSION_COLOR, 0, &ref) == AI_SUCCESS ||
            src->GetTexture(aiTextureType_EMISSIVE, 0, &ref) == AI_SUCCESS) {
            mat.emissiveMap = texture(ref);
            // A map with no colour beside it is the emission itself.
            if (mat.emissiveMap && mat.emissive[0] + mat.emissive[1] + mat.emissive[2] == 0.0f)
                std::fill(std::begin(mat.emissive), std::end(mat.emissive), 1.0f);
        }
        model.materials.push_back(mat);
    }
    if (model.materials.empty()) model.materials.push_back(Material{});

    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        const aiMesh* src = scene->mMeshes[i];
        if (!(src->mPrimitiveTypes & aiPrimitiveType_TRIANGLE) || src->mNumVertices == 0) continue;
        Mesh mesh = UploadMesh(src, model);
        if (mesh.indexCount == 0) {
            glDeleteVertexArrays(1, &mesh.vao);
            glDeleteBuffers(1, &mesh.vbo);
            glDeleteBuffers(1, &mesh.ebo);
            continue;
        }
        if (mesh.material < 0 || mesh.material >= (int)model.materials.size()) mesh.material = 0;
        model.meshes.push_back(mesh);
    }
    // Small meshes first: what stands on a ground or before a wall is drawn
    // before it, so the depth test spares the big mesh's hidden pixels
    // instead of shading them twice. The order is otherwise free: nothing
    // is blended.
    std::stable_sort(model.meshes.begin(), model.meshes.end(),
                     [](const Mesh& a, const Mesh& b) { return a.extent < b.extent; });
    if (model.meshes.empty()) {
        FreeModel(model);
        SayModelNotLoaded(filePath, "the file holds no triangle meshes");
        return false;
    }
    ComputeSphere(model);
    Models.emplace(id, std::move(model));
    return true;
}

// Textures belong to one model only, so they always go with it.
void backend::UnloadModel(unsigned int id) {
    auto it = Models.find(id);
    if (it == Models.end()) return;
    FreeModel(it->second);
    Models.erase(it);
}

}  // namespace r3d
