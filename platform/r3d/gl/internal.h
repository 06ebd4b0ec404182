// The GL back end's internals shared between its source files: what a model
// is on the GPU, the shadow maps, and what a frame works out. The tables and
// rules of r3d.h are the front end's (r3d_front.h).
#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <map>
#include <vector>

#include "light_fit.h"
#include "mat4.h"
#include "r3d_backend.h"
#include "r3d_front.h"

namespace r3d {

// ---- Models -----------------------------------------------------------------

struct Material {
    float baseColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // linear RGBA
    float metallic = 0.0f;
    float roughness = 0.5f;
    GLuint albedo = 0;  // sRGB texture or 0
    // Light the surface gives off whatever the lights: linear RGB, times
    // the emissive texture where there is one.
    float emissive[3] = {0.0f, 0.0f, 0.0f};
    GLuint emissiveMap = 0;  // sRGB texture or 0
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

// Live model id (the front end's) -> what drawing it takes.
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
    ATTR_INST_EMISSION = 7,
};

// ---- Instance buffers -------------------------------------------------------------

// Makes the first `count` elements of every held attribute current in the
// buffer's GL copies (the handles are GL buffer names).
void UploadInstances(InstanceBufferData& data, int count);
// Points the instance attributes of the bound VAO at `data` (or at constant
// defaults for attributes it lacks).
void BindInstanceAttributes(const InstanceBufferData* data);

// ---- Shadow maps ------------------------------------------------------------------

// The map of a shadowed light that has been given a slot.
struct ShadowMap {
    bool cube = false;         // a cube map, else a layer of the 2D array
    int slot = -1;             // layer of the 2D array, or cube index
    bool rendered = false;     // the map holds valid content
    double lastUpdate = 0.0;   // seconds, steady clock
    float viewProj[16] = {};   // 2D maps: the matrix the map was drawn with
    Vector3 origin{0, 0, 0};   // cube maps: where the cube was drawn from
    float nearPlane = 0.05f;
    float farPlane = 16.0f;
    float texelScale = 0.0f;   // world size of a texel (fitted) or per unit depth
    // Directional maps: the light-space box the map was drawn over, and the
    // light direction it was drawn for.
    bool fitted = false;
    LightRect fit;
    Vector3 fitDirection{0, 0, 0};
};

// Light id -> its map, while the light has a slot.
extern std::map<R3D_Light, ShadowMap> ShadowMaps;

// The light's map when it holds something: null when it has none yet or
// it holds nothing.
const ShadowMap* DrawnShadowMap(R3D_Light id);
// The map a frame light's lookups read: null when it casts no shadow this
// frame or its map holds nothing.
const ShadowMap* ShadowFor(const FrameLight& light);

// ---- Frame ------------------------------------------------------------------------

// A colour texture (linear filtering, clamped) and a depth buffer in one
// framebuffer: the HDR target and the edge smoothing's target.
struct ColorTarget {
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;   // the resolution it was made for
    int height = 0;
    bool ok = false;  // it could be made
};

// (Re)makes `t` at width x height with a colour texture of `format`
// (RGBA8 or RGBA16F, uploaded as `type`); false when it is incomplete.
bool MakeColorTarget(ColorTarget& t, int width, int height, GLenum format, GLenum type);

// The camera's clip planes, in world units from the eye.
constexpr float NearPlane = 0.05f;
constexpr float FarPlane = 4000.0f;

// What R3D_End works out for the frame it draws, beside the front end's
// record of it (Frame).
struct FrameState {
    Vector3 eye{0, 0, 0};
    Vector3 forward{0, 0, -1};
    Vector3 up{0, 1, 0};  // square to forward
    float tanHalfFov = 1.0f;  // perspective; half height for orthographic
    float aspect = 1.0f;
    bool orthographic = false;
    Mat4 viewProj{};
    // World bounding spheres (x, y, z, r) of the recorded instances in draw
    // order, worked out on first need (shadow_casters.cpp).
    std::vector<Vector4> casterSpheres;
    bool spheresReady = false;
    // World box around every recorded instance's own turned box, worked
    // out on first need (shadows.cpp); empty when nothing is drawn.
    Vector3 sceneLo{0, 0, 0};
    Vector3 sceneHi{0, 0, 0};
    bool sceneEmpty = true;
    bool sceneBoxReady = false;
    // The HDR target a frame goes through when the window's drawable differs
    // from the renderer's resolution, made on first need.
    ColorTarget hdr;
};

extern FrameState Render;

constexpr float Exposure = 0.55f;
// A linear HDR value as the window shows it: exposure, the tone curve, sRGB.
float DisplayValue(float linear);

// Shadow maps: storage, matrices and passes (shadows.cpp).
bool InitShadows();
// Draws the maps of the frame's lights that cast a shadow and are due; the
// lights whose maps it drew.
std::vector<R3D_Light> RenderShadowMaps(const std::vector<FrameLight>& lights);
// Binds the 2D array at `firstUnit` and the cube maps at the units after it.
void BindShadowTextures(int firstUnit);

// Uploads the instance data the recorded commands need.
void UploadRecorded();
// Draws every recorded command, one instanced draw per mesh; `onMaterial` is
// called before each mesh to select and set up the program for its material,
// and the mesh is skipped when it answers false (no program for it).
void DrawRecorded(const std::function<bool(const Material&)>& onMaterial);

}  // namespace r3d
