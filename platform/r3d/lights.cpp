// The light table: creation, destruction and every parameter. Getters hand
// back exactly what was last set; an unknown id reads as a fresh light.
#include "internal.h"

namespace r3d {

// Holds every light in a table keyed by id, and implements the public calls that create, change
// and destroy them. Most accessors go through the Get and Set templates, which take a pointer to
// the field and fall back to defaults, or do nothing, when the id is unknown. Parameter setters
// only store the value; shadow redraws are requested through needsUpdate, and a light's shadow
// slot is given back when its shadows are disabled or it is destroyed.
std::map<int, LightData> Lights;

namespace {

// Only counts up, so the id of a destroyed light is not handed out again.
int NextLightId = 1;
// Built from LightData's member initialisers, the same ones a new light starts with, so changing
// one there changes both.
const LightData Defaults{};

LightData* Find(R3D_Light id) {
    auto it = Lights.find(id);
    return it == Lights.end() ? nullptr : &it->second;
}

template <typename T>
T Get(R3D_Light id, T LightData::*field) {
    const LightData* light = Find(id);
    return light ? light->*field : Defaults.*field;
}

// T is deduced from the field and the value alike, so their types must match exactly. No range
// check is made, and needsUpdate is left alone: moving a light does not by itself ask for a new
// shadow map.
template <typename T>
void Set(R3D_Light id, T LightData::*field, T value) {
    if (LightData* light = Find(id)) light->*field = value;
}

}  // namespace

}  // namespace r3d

using namespace r3d;

R3D_Light R3D_CreateLight(R3D_LightType type) {
    // Rejected before the counter moves, so a bad type uses up no id.
    if (type != R3D_LIGHT_DIR && type != R3D_LIGHT_SPOT && type != R3D_LIGHT_OMNI) return 0;
    int id = NextLightId++;
    LightData light;
    light.type = type;
    Lights.emplace(id, light);
    return id;
}

void R3D_DestroyLight(R3D_Light id) {
    auto it = Lights.find(id);
    if (it == Lights.end()) return;
    // Must come before the erase, since the slot number lives in the entry and would be lost with
    // it.
    ReleaseShadowSlot(it->second);
    Lights.erase(it);
}

// Does not use Get, whose fallback would report an unknown id as a directional light.
R3D_LightType R3D_GetLightType(R3D_Light id) {
    const LightData* light = Find(id);
    return light ? light->type : (R3D_LightType)-1;
}

bool R3D_IsLightActive(R3D_Light id) { return Get(id, &LightData::active); }
void R3D_SetLightActive(R3D_Light id, bool active) { Set(id, &LightData::active, active); }
void R3D_ToggleLight(R3D_Light id) {
    if (LightData* light = Find(id)) light->active = !light->active;
}

Color R3D_GetLightColor(R3D_Light id) { return Get(id, &LightData::color); }
void R3D_SetLightColor(R3D_Light id, Color color) { Set(id, &LightData::color, color); }
Vector3 R3D_GetLightPosition(R3D_Light id) { return Get(id, &LightData::position); }
void R3D_SetLightPosition(R3D_Light id, Vector3 p) { Set(id, &LightData::position, p); }
Vector3 R3D_GetLightDirection(R3D_Light id) { return Get(id, &LightData::direction); }
// Stored as given, without normalising, while the scene shader's uLightDir takes a unit vector.
void R3D_SetLightDirection(R3D_Light id, Vector3 d) { Set(id, &LightData::direction, d); }
float R3D_GetLightEnergy(R3D_Light id) { return Get(id, &LightData::energy); }
void R3D_SetLightEnergy(R3D_Light id, float v) { Set(id, &LightData::energy, v); }
float R3D_GetLightSpecular(R3D_Light id) { return Get(id, &LightData::specular); }
void R3D_SetLightSpecular(R3D_Light id, float v) { Set(id, &LightData::specular, v); }
float R3D_GetLightRange(R3D_Light id) { return Get(id, &LightData::range); }
void R3D_SetLightRange(R3D_Light id, float v) { Set(id, &LightData::range, v); }
float R3D_GetLightAttenuation(R3D_Light id) { return Get(id, &LightData::attenuation); }
void R3D_SetLightAttenuation(R3D_Light id, float v) { Set(id, &LightData::attenuation, v); }
float R3D_GetLightInnerCutOff(R3D_Light id) { return Get(id, &LightData::innerCutOff); }
// Both cut-offs are stored in degrees; the shader's uLightCone takes their cosines.
void R3D_SetLightInnerCutOff(R3D_Light id, float deg) { Set(id, &LightData::innerCutOff, deg); }
float R3D_GetLightOuterCutOff(R3D_Light id) { return Get(id, &LightData::outerCutOff); }
void R3D_SetLightOuterCutOff(R3D_Light id, float deg) { Set(id, &LightData::outerCutOff, deg); }

void R3D_EnableShadow(R3D_Light id) {
    LightData* light = Find(id);
    // Enabling twice is a no-op, so calling this every frame does not force a Manual map to be
    // redrawn each time.
    if (!light || light->shadow) return;
    light->shadow = true;
    light->needsUpdate = true;
}

void R3D_DisableShadow(R3D_Light id) {
    LightData* light = Find(id);
    if (!light || !light->shadow) return;
    light->shadow = false;
    // The slot is given up here, which is why enabling again sets needsUpdate.
    ReleaseShadowSlot(*light);
}

bool R3D_IsShadowEnabled(R3D_Light id) { return Get(id, &LightData::shadow); }

// Sets the request whatever the update mode, and even while shadows are off.
void R3D_UpdateShadowMap(R3D_Light id) {
    if (LightData* light = Find(id)) light->needsUpdate = true;
}

R3D_ShadowUpdateMode R3D_GetShadowUpdateMode(R3D_Light id) {
    return Get(id, &LightData::updateMode);
}
void R3D_SetShadowUpdateMode(R3D_Light id, R3D_ShadowUpdateMode mode) {
    Set(id, &LightData::updateMode, mode);
}
int R3D_GetShadowUpdateFrequency(R3D_Light id) { return Get(id, &LightData::updateFrequency); }
// Milliseconds, whereas LightData::lastUpdate counts seconds; comparing the two needs a
// conversion.
void R3D_SetShadowUpdateFrequency(R3D_Light id, int msec) {
    Set(id, &LightData::updateFrequency, msec);
}
float R3D_GetShadowSoftness(R3D_Light id) { return Get(id, &LightData::softness); }
void R3D_SetShadowSoftness(R3D_Light id, float v) { Set(id, &LightData::softness, v); }
float R3D_GetShadowDepthBias(R3D_Light id) { return Get(id, &LightData::depthBias); }
void R3D_SetShadowDepthBias(R3D_Light id, float v) { Set(id, &LightData::depthBias, v); }
float R3D_GetShadowSlopeBias(R3D_Light id) { return Get(id, &LightData::slopeBias); }
void R3D_SetShadowSlopeBias(R3D_Light id, float v) { Set(id, &LightData::slopeBias, v); }
