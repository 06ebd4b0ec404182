#include "r3d_recorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace {

struct LightState {
    // Unknown ids answer a number outside the three kinds (3: -1 is no value
    // of this enumeration, and reading it would be undefined).
    R3D_LightType type = static_cast<R3D_LightType>(3);
    bool active = false;
    Color color{255, 255, 255, 255};
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 direction{0.0f, 0.0f, -1.0f};
    float energy = 1.0f;
    float specular = 0.5f;
    float range = 16.0f;
    float attenuation = 1.0f;
    float inner_cutoff = 15.0f;
    float outer_cutoff = 30.0f;
    bool shadow = false;
    R3D_ShadowUpdateMode update_mode = R3D_SHADOW_UPDATE_MANUAL;
    int update_frequency = 16;
    float softness = 1.0f;
    float depth_bias = 0.0002f;
    float slope_bias = 0.002f;
};

LightState NewLight(R3D_LightType type) {
    LightState light;
    light.type = type;
    if (type == R3D_LIGHT_SPOT) {
        light.depth_bias = 0.0001f;
        light.slope_bias = 0.001f;
    } else if (type == R3D_LIGHT_OMNI) {
        light.depth_bias = 0.05f;
        light.slope_bias = 0.5f;
    }
    return light;
}

// CPU arrays of one instance buffer, allocated once at their full capacity so
// mapped pointers stay valid until the buffer is unloaded.
struct InstanceArrays {
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    std::vector<Vector3> scales;
    std::vector<Color> colors;
};

struct State {
    std::vector<R3DRecorder::Call> calls;
    std::vector<R3DRecorder::Draw> draws;
    std::map<unsigned int, std::string> models;
    unsigned int next_model = 1;
    std::map<unsigned int, InstanceArrays> buffers;  // keyed by buffers[0]
    unsigned int next_handle = 1;
    std::map<R3D_Light, LightState> lights;
    R3D_Light next_light = 1;
};

State& S() {
    static State state;
    return state;
}

std::string Text(float v) { return fmt::format("{}", v); }
std::string Text(int v) { return fmt::format("{}", v); }
std::string Text(bool v) { return v ? "true" : "false"; }
std::string Text(Vector3 v) { return fmt::format("{{{}, {}, {}}}", v.x, v.y, v.z); }
std::string Text(Color c) { return fmt::format("{{{}, {}, {}, {}}}", c.r, c.g, c.b, c.a); }
std::string Text(R3D_Model m) { return fmt::format("{}", m.id); }
std::string Text(R3D_InstanceBuffer b) { return fmt::format("{{{}, cap {}}}", b.buffers[0], b.capacity); }
std::string Text(const Camera3D& c) {
    return fmt::format("{{{}, {}, {}, {}, {}}}", Text(c.position), Text(c.target), Text(c.up), c.fovy,
                       c.projection);
}

void Log(std::string name, std::string args = "") { S().calls.push_back({std::move(name), std::move(args)}); }

template <class T>
void Log(std::string name, R3D_Light id, T value) {
    Log(std::move(name), fmt::format("{}, {}", id, Text(value)));
}

// Getters and setters on an id that is not a live light touch a scratch copy
// holding the defaults, so unknown ids read back defaults.
LightState& LightFor(R3D_Light id) {
    static LightState scratch;
    auto found = S().lights.find(id);
    if (found != S().lights.end()) return found->second;
    scratch = LightState();
    return scratch;
}

}  // namespace

namespace R3DRecorder {

const std::vector<Call>& Calls() { return S().calls; }

std::vector<Call> CallsNamed(const std::string& name) {
    std::vector<Call> named;
    for (const Call& call : S().calls)
        if (call.name == name) named.push_back(call);
    return named;
}

void ClearCalls() { S().calls.clear(); }
const std::vector<Draw>& Draws() { return S().draws; }
void ClearDraws() { S().draws.clear(); }

std::string ModelPath(unsigned int model) {
    auto found = S().models.find(model);
    return found == S().models.end() ? std::string() : found->second;
}

std::vector<unsigned int> LiveModels() {
    std::vector<unsigned int> ids;
    for (const auto& entry : S().models) ids.push_back(entry.first);
    return ids;
}

int LiveBuffers() { return static_cast<int>(S().buffers.size()); }

std::vector<R3D_Light> LiveLights() {
    std::vector<R3D_Light> ids;
    for (const auto& entry : S().lights) ids.push_back(entry.first);
    return ids;
}

void Reset() { S() = State(); }

}  // namespace R3DRecorder

// ---- Frame ------------------------------------------------------------------------

bool R3D_Init(int resWidth, int resHeight) {
    Log("R3D_Init", fmt::format("{}, {}", resWidth, resHeight));
    return true;
}

const char* R3D_GetLastError(void) { return ""; }

void R3D_Begin(Camera3D camera) { Log("R3D_Begin", Text(camera)); }
void R3D_End(void) { Log("R3D_End"); }

// ---- Models -----------------------------------------------------------------------

R3D_Model R3D_LoadModel(const char* filePath) {
    std::string path = filePath ? filePath : "";
    Log("R3D_LoadModel", path);
    unsigned int id = S().next_model++;
    S().models[id] = path;
    return R3D_Model{id};
}

void R3D_UnloadModel(R3D_Model model, bool unloadMaterials) {
    Log("R3D_UnloadModel", fmt::format("{}, {}", Text(model), Text(unloadMaterials)));
    S().models.erase(model.id);
}

// ---- Instancing ---------------------------------------------------------------------

R3D_InstanceBuffer R3D_LoadInstanceBuffer(int capacity, int flags) {
    Log("R3D_LoadInstanceBuffer", fmt::format("{}, {}", capacity, flags));
    R3D_InstanceBuffer buffer{};
    for (int i = 0; i < 4; ++i) buffer.buffers[i] = S().next_handle++;
    buffer.flags = static_cast<unsigned int>(flags);
    buffer.capacity = capacity;

    std::size_t size = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
    InstanceArrays& arrays = S().buffers[buffer.buffers[0]];
    arrays.positions.assign(size, Vector3{});
    arrays.rotations.assign(size, Quaternion{});
    arrays.scales.assign(size, Vector3{});
    arrays.colors.assign(size, Color{});
    return buffer;
}

void R3D_UnloadInstanceBuffer(R3D_InstanceBuffer buffer) {
    Log("R3D_UnloadInstanceBuffer", Text(buffer));
    S().buffers.erase(buffer.buffers[0]);
}

void* R3D_MapInstances(R3D_InstanceBuffer buffer, int flag) {
    Log("R3D_MapInstances", fmt::format("{}, {}", Text(buffer), flag));
    auto found = S().buffers.find(buffer.buffers[0]);
    if (found == S().buffers.end()) return nullptr;
    InstanceArrays& arrays = found->second;
    switch (flag) {
        case R3D_INSTANCE_POSITION: return arrays.positions.data();
        case R3D_INSTANCE_ROTATION: return arrays.rotations.data();
        case R3D_INSTANCE_SCALE: return arrays.scales.data();
        case R3D_INSTANCE_COLOR: return arrays.colors.data();
        default: return nullptr;
    }
}

void R3D_UnmapInstances(R3D_InstanceBuffer buffer, int flags) {
    Log("R3D_UnmapInstances", fmt::format("{}, {}", Text(buffer), flags));
}

void R3D_DrawModelInstanced(R3D_Model model, R3D_InstanceBuffer instances, int count) {
    Log("R3D_DrawModelInstanced", fmt::format("{}, {}, {}", Text(model), Text(instances), count));
    R3DRecorder::Draw draw{model.id, instances, count, {}, {}, {}, {}};
    auto found = S().buffers.find(instances.buffers[0]);
    if (found != S().buffers.end()) {
        const InstanceArrays& arrays = found->second;
        auto n = static_cast<std::ptrdiff_t>(
            std::min<std::size_t>(count > 0 ? static_cast<std::size_t>(count) : 0, arrays.positions.size()));
        draw.positions.assign(arrays.positions.begin(), arrays.positions.begin() + n);
        draw.rotations.assign(arrays.rotations.begin(), arrays.rotations.begin() + n);
        draw.scales.assign(arrays.scales.begin(), arrays.scales.begin() + n);
        draw.colors.assign(arrays.colors.begin(), arrays.colors.begin() + n);
    }
    S().draws.push_back(std::move(draw));
}

// ---- Lights -------------------------------------------------------------------------

R3D_Light R3D_CreateLight(R3D_LightType type) {
    Log("R3D_CreateLight", Text(static_cast<int>(type)));
    R3D_Light id = S().next_light++;
    S().lights[id] = NewLight(type);
    return id;
}

void R3D_DestroyLight(R3D_Light id) {
    Log("R3D_DestroyLight", Text(id));
    S().lights.erase(id);
}

R3D_LightType R3D_GetLightType(R3D_Light id) {
    Log("R3D_GetLightType", Text(id));
    return LightFor(id).type;
}

bool R3D_IsLightActive(R3D_Light id) {
    Log("R3D_IsLightActive", Text(id));
    return LightFor(id).active;
}

void R3D_SetLightActive(R3D_Light id, bool active) {
    Log("R3D_SetLightActive", id, active);
    LightFor(id).active = active;
}

void R3D_ToggleLight(R3D_Light id) {
    Log("R3D_ToggleLight", Text(id));
    LightFor(id).active = !LightFor(id).active;
}

// A getter and a setter of one light field, both logged.
#define RECORDER_LIGHT_FIELD(Type, Name, field)               \
    Type R3D_Get##Name(R3D_Light id) {                        \
        Log("R3D_Get" #Name, Text(id));                       \
        return LightFor(id).field;                            \
    }                                                         \
    void R3D_Set##Name(R3D_Light id, Type value) {            \
        Log("R3D_Set" #Name, id, value);                      \
        LightFor(id).field = value;                           \
    }

RECORDER_LIGHT_FIELD(Color, LightColor, color)
RECORDER_LIGHT_FIELD(Vector3, LightPosition, position)
RECORDER_LIGHT_FIELD(Vector3, LightDirection, direction)
RECORDER_LIGHT_FIELD(float, LightEnergy, energy)
RECORDER_LIGHT_FIELD(float, LightSpecular, specular)
RECORDER_LIGHT_FIELD(float, LightRange, range)
RECORDER_LIGHT_FIELD(float, LightAttenuation, attenuation)
RECORDER_LIGHT_FIELD(float, LightInnerCutOff, inner_cutoff)
RECORDER_LIGHT_FIELD(float, LightOuterCutOff, outer_cutoff)
RECORDER_LIGHT_FIELD(int, ShadowUpdateFrequency, update_frequency)
RECORDER_LIGHT_FIELD(float, ShadowSoftness, softness)
RECORDER_LIGHT_FIELD(float, ShadowDepthBias, depth_bias)
RECORDER_LIGHT_FIELD(float, ShadowSlopeBias, slope_bias)

#undef RECORDER_LIGHT_FIELD

// ---- Shadows ------------------------------------------------------------------------

void R3D_EnableShadow(R3D_Light id) {
    Log("R3D_EnableShadow", Text(id));
    LightFor(id).shadow = true;
}

void R3D_DisableShadow(R3D_Light id) {
    Log("R3D_DisableShadow", Text(id));
    LightFor(id).shadow = false;
}

bool R3D_IsShadowEnabled(R3D_Light id) {
    Log("R3D_IsShadowEnabled", Text(id));
    return LightFor(id).shadow;
}

void R3D_UpdateShadowMap(R3D_Light id) { Log("R3D_UpdateShadowMap", Text(id)); }

R3D_ShadowUpdateMode R3D_GetShadowUpdateMode(R3D_Light id) {
    Log("R3D_GetShadowUpdateMode", Text(id));
    return LightFor(id).update_mode;
}

void R3D_SetShadowUpdateMode(R3D_Light id, R3D_ShadowUpdateMode mode) {
    Log("R3D_SetShadowUpdateMode", id, static_cast<int>(mode));
    LightFor(id).update_mode = mode;
}
