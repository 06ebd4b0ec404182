// A renderer that does no work, for timing the host's side of a frame: an
// instance buffer is four plain CPU arrays, mapping hands them out, a draw is
// counted and nothing else. Keeping the stand-in this thin matters: a stand-in
// that copied or logged on every call would time itself instead of the host.
#include "r3d_null.h"

#include <map>
#include <vector>

namespace {

struct Arrays {
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    std::vector<Vector3> scales;
    std::vector<Color> colors;
};

std::map<unsigned int, Arrays> Buffers;
unsigned int NextId = 1;
int Drawn = 0;
int DrawCalls = 0;

}  // namespace

namespace R3DNull {

int DrawnInstances() { return Drawn; }
int DrawCallCount() { return DrawCalls; }

const Vector3* Positions(const R3D_InstanceBuffer& buffer) {
    auto found = Buffers.find(buffer.buffers[0]);
    return found == Buffers.end() ? nullptr : found->second.positions.data();
}

}  // namespace R3DNull

bool R3D_Init(int, int) { return true; }
const char* R3D_GetLastError(void) { return ""; }
void R3D_Begin(Camera3D) {}
void R3D_End(void) {}

R3D_Model R3D_LoadModel(const char*) { return R3D_Model{NextId++}; }
void R3D_UnloadModel(R3D_Model, bool) {}

R3D_InstanceBuffer R3D_LoadInstanceBuffer(int capacity, int flags) {
    R3D_InstanceBuffer buffer{};
    buffer.buffers[0] = NextId++;
    buffer.flags = static_cast<unsigned int>(flags);
    buffer.capacity = capacity;
    std::size_t size = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
    Arrays& arrays = Buffers[buffer.buffers[0]];
    arrays.positions.assign(size, Vector3{});
    arrays.rotations.assign(size, Quaternion{});
    arrays.scales.assign(size, Vector3{});
    arrays.colors.assign(size, Color{});
    return buffer;
}

void R3D_UnloadInstanceBuffer(R3D_InstanceBuffer buffer) { Buffers.erase(buffer.buffers[0]); }

void* R3D_MapInstances(R3D_InstanceBuffer buffer, int flag) {
    auto found = Buffers.find(buffer.buffers[0]);
    if (found == Buffers.end()) return nullptr;
    switch (flag) {
        case R3D_INSTANCE_POSITION: return found->second.positions.data();
        case R3D_INSTANCE_ROTATION: return found->second.rotations.data();
        case R3D_INSTANCE_SCALE: return found->second.scales.data();
        case R3D_INSTANCE_COLOR: return found->second.colors.data();
        default: return nullptr;
    }
}

void R3D_UnmapInstances(R3D_InstanceBuffer, int) {}

void R3D_DrawModelInstanced(R3D_Model, R3D_InstanceBuffer, int count) {
    Drawn += count;
    DrawCalls += 1;
}

// Lights: ids only; nothing the benchmarks read.
R3D_Light R3D_CreateLight(R3D_LightType) { return static_cast<R3D_Light>(NextId++); }
void R3D_DestroyLight(R3D_Light) {}
R3D_LightType R3D_GetLightType(R3D_Light) { return R3D_LIGHT_OMNI; }
bool R3D_IsLightActive(R3D_Light) { return false; }
void R3D_SetLightActive(R3D_Light, bool) {}
void R3D_ToggleLight(R3D_Light) {}
Color R3D_GetLightColor(R3D_Light) { return Color{255, 255, 255, 255}; }
void R3D_SetLightColor(R3D_Light, Color) {}
Vector3 R3D_GetLightPosition(R3D_Light) { return Vector3{}; }
void R3D_SetLightPosition(R3D_Light, Vector3) {}
Vector3 R3D_GetLightDirection(R3D_Light) { return Vector3{0, 0, -1}; }
void R3D_SetLightDirection(R3D_Light, Vector3) {}
float R3D_GetLightEnergy(R3D_Light) { return 1.0f; }
void R3D_SetLightEnergy(R3D_Light, float) {}
float R3D_GetLightSpecular(R3D_Light) { return 0.5f; }
void R3D_SetLightSpecular(R3D_Light, float) {}
float R3D_GetLightRange(R3D_Light) { return 16.0f; }
void R3D_SetLightRange(R3D_Light, float) {}
float R3D_GetLightAttenuation(R3D_Light) { return 1.0f; }
void R3D_SetLightAttenuation(R3D_Light, float) {}
float R3D_GetLightInnerCutOff(R3D_Light) { return 15.0f; }
void R3D_SetLightInnerCutOff(R3D_Light, float) {}
float R3D_GetLightOuterCutOff(R3D_Light) { return 30.0f; }
void R3D_SetLightOuterCutOff(R3D_Light, float) {}
void R3D_EnableShadow(R3D_Light) {}
void R3D_DisableShadow(R3D_Light) {}
bool R3D_IsShadowEnabled(R3D_Light) { return false; }
void R3D_UpdateShadowMap(R3D_Light) {}
R3D_ShadowUpdateMode R3D_GetShadowUpdateMode(R3D_Light) { return R3D_SHADOW_UPDATE_MANUAL; }
void R3D_SetShadowUpdateMode(R3D_Light, R3D_ShadowUpdateMode) {}
int R3D_GetShadowUpdateFrequency(R3D_Light) { return 16; }
void R3D_SetShadowUpdateFrequency(R3D_Light, int) {}
float R3D_GetShadowSoftness(R3D_Light) { return 1.0f; }
void R3D_SetShadowSoftness(R3D_Light, float) {}
float R3D_GetShadowDepthBias(R3D_Light) { return 0.05f; }
void R3D_SetShadowDepthBias(R3D_Light, float) {}
float R3D_GetShadowSlopeBias(R3D_Light) { return 0.5f; }
void R3D_SetShadowSlopeBias(R3D_Light, float) {}
