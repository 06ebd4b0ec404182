// Renderer internals shared between its source files. Nothing here is part of
// the interface in r3d.h.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "mat4.h"
#include "r3d.h"

namespace r3d {

// ---- Models -----------------------------------------------------------------

struct Material {
    float baseColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // linear RGBA
    float metallic = 0.0f;
    float roughness = 0.5f;
    GLuint albedo = 0;  // sRGB texture or 0
};

struct Mesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;
    int material = 0;
    // Every edge is shared by two faces of opposite winding: back faces can
    // be culled in shadow passes, since front faces always lie nearer the
    // light. Open meshes draw both sides so they cast from either side.
    bool closed = false;
    float extent = 0.0f;  // half the diagonal of the mesh's own bounding box
};

struct ModelData {
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<GLuint> textures;  // every texture the model owns
    Vector3 boundsMin{0, 0, 0};
    Vector3 boundsMax{0, 0, 0};
    Vector3 center{0, 0, 0};  // bounding sphere of the baked vertices
    float radius = 0.0f;
};

// Model id -> data. Ids are never reused, so a stale handle finds nothing.
extern std::map<unsigned int, ModelData> Models;

// Vertex attribute locations shared by every shader.
enum Attribute : GLuint {
    ATTR_POSITION = 0,
    ATTR_NORMAL = 1,
    ATTR_TEXCOORD = 2,
    ATTR_INST_POSITION = 3,
    ATTR_INST_ROTATION = 4,
    ATTR_INST_SCALE = 5,
    ATTR_INST_COLOR = 6,
};

// ---- Instance buffers -------------------------------------------------------------

constexpr int InstanceAttributes = 4;  // position, rotation, scale, colour

struct InstanceData {
    int capacity = 0;
    unsigned int flags = 0;
    GLuint vbo[InstanceAttributes] = {};
    std::vector<unsigned char> staging[InstanceAttributes];
    bool dirty[InstanceAttributes] = {};
    int uploaded[InstanceAttributes] = {};  // elements valid on the GPU
};

// Serial (R3D_InstanceBuffer::buffers[4]) -> data.
extern std::map<unsigned int, InstanceData> Instances;

InstanceData* FindInstances(const R3D_InstanceBuffer& buffer);
// Makes the first `count` elements of every attribute current on the GPU.
void UploadInstances(InstanceData& data, int count);
// Points the instance attributes of the bound VAO at `data` (or at constant
// defaults for attributes it lacks).
void BindInstanceAttributes(const InstanceData* data);
// Per-instance transform of element i, read back from the staging arrays.
void InstanceTransform(const InstanceData& data, int i, Vector3& pos, Vector4& rot,
                       Vector3& scale);

// ---- Lights -------------------------------------------------------------------

struct LightData {
    R3D_LightType type = R3D_LIGHT_DIR;
    bool active = false;
    Color color{255, 255, 255, 255};
    Vector3 position{0, 0, 0};
    Vector3 direction{0, 0, -1};
    float energy = 1.0f;
    float specular = 0.5f;
    float range = 16.0f;
    float attenuation = 1.0f;
    float innerCutOff = 15.0f;
    float outerCutOff = 30.0f;

    bool shadow = false;
    R3D_ShadowUpdateMode updateMode = R3D_SHADOW_UPDATE_MANUAL;
    int updateFrequency = 16;
    float softness = 1.0f;
    float depthBias = 0.5f;
    float slopeBias = 1.5f;

    // Shadow map state.
    bool needsUpdate = false;  // render at the next frame the light is active
    bool rendered = false;     // the map holds valid content
    double lastUpdate = 0.0;   // seconds, steady clock
    int slot = -1;             // layer of the 2D array, or cube index
    float viewProj[16] = {};   // dir and spot: the matrix the map was drawn with
    Vector3 origin{0, 0, 0};   // omni: where the cube was drawn from
    float nearPlane = 0.05f;
    float farPlane = 16.0f;
    float texelScale = 0.0f;   // world size of a texel (dir) or per unit depth
};

extern std::map<int, LightData> Lights;

// ---- Frame ------------------------------------------------------------------------

struct DrawCommand {
    unsigned int model;
    unsigned int instances;  // serial
    int count;
};

struct FrameState {
    bool initialized = false;
    int width = 0;
    int height = 0;
    Camera3D camera{};
    std::vector<DrawCommand> draws;
    // Camera of the frame being rendered, set at R3D_End.
    Vector3 eye{0, 0, 0};
    Vector3 forward{0, 0, -1};
    float tanHalfFov = 1.0f;  // perspective; half height for orthographic
    float aspect = 1.0f;
    bool orthographic = false;
};

extern FrameState Frame;

constexpr float Exposure = 0.55f;
// A linear HDR value as the window shows it: exposure, the tone curve, sRGB.
float DisplayValue(float linear);

// Shadow maps: storage, matrices and passes (shadows.cpp).
bool InitShadows();
void ReleaseShadowSlot(LightData& light);
// Draws the maps of the given (active) lights that are due this frame.
void RenderShadowMaps(const std::vector<int>& activeLights);
// Binds the 2D array at `firstUnit` and the cube maps at the units after it.
void BindShadowTextures(int firstUnit);

// Uploads the instance data the recorded commands need.
void UploadRecorded();
// Draws every recorded command, one instanced draw per mesh; `onMaterial` is
// called before each mesh to select and set up the program for its material,
// and the mesh is skipped when it answers false (no program for it).
void DrawRecorded(const std::function<bool(const Material&)>& onMaterial);

}  // namespace r3d
