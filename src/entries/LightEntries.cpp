// Lights: each entry turns an instance id into the renderer light id kept in
// the instance's "Value" and forwards to one renderer operation. The entries
// keep no state; the light's properties live in the renderer.
#include <fmt/format.h>

#include "Entries.h"
#include "Global.h"
#include "Instance.h"
#include "Params.h"
#include "Variables.h"
#include "r3d.h"

namespace World::Entries {

namespace {

// Any instance whose "Value" holds an int counts as a light; anything else
// (an empty "Value" the lookup just created, a CFrame) throws bad_any_cast.
R3D_Light LightOf(int inst) { return VariableAs<int>(inst, "Value", "a light id"); }

// The renderer function is itself a template argument, so one body serves each property and the
// call is fixed at compile time. T must match the function's return type exactly, and it is also
// the type the returned std::any holds: a float property has to be unboxed as float, not double.
template <class T, T (*Get)(R3D_Light)>
std::any Getter(const Params& params) {
    return Get(LightOf(Arg<int>(params, 0)));
}

// The value is unboxed before the lookup, so a bad value touches nothing.
template <class T, void (*Set)(R3D_Light, T)>
void Setter(const Params& params) {
    int inst = Arg<int>(params, 0);
    T value = Arg<T>(params, 1);
    // A failed lookup throws while the argument is being evaluated, so the renderer is not called
    // for an instance that holds no light id.
    Set(LightOf(inst), value);
}

// For operations that take the light alone, such as toggling it or enabling its shadow; elements
// after the id are not read.
template <void (*Act)(R3D_Light)>
void Action(const Params& params) {
    Act(LightOf(Arg<int>(params, 0)));
}

// The first three elements, checked before the lookup.
template <void (*Set)(R3D_Light, Vector3)>
void VectorSetter(const Params& params) {
    int inst = Arg<int>(params, 0);
    Vector3 value = Vector3Arg(params, 1);
    Set(LightOf(inst), value);
}

// The inverse of the words MakeLight accepts when a light is created, so the two lists must change
// together. A type outside the three gives the text "null", not an empty value.
std::string LightTypeWord(int type) {
    switch (type) {
        case R3D_LIGHT_DIR: return "Global";
        case R3D_LIGHT_SPOT: return "Spot";
        case R3D_LIGHT_OMNI: return "Point";
        default: return "null";
    }
}

// Uses the same words LightSetShadowUpdateMode accepts, so a mode read here can be passed back.
// The exception is "null", which that setter rejects.
std::string ShadowModeWord(int mode) {
    switch (mode) {
        case R3D_SHADOW_UPDATE_MANUAL: return "Manual";
        case R3D_SHADOW_UPDATE_INTERVAL: return "Interval";
        case R3D_SHADOW_UPDATE_CONTINUOUS: return "Continuous";
        default: return "null";
    }
}

}  // namespace

std::any LightGetType(Params params) {
    return LightTypeWord(R3D_GetLightType(LightOf(Arg<int>(params, 0))));
}

std::any LightIsActive(Params params) { return Getter<bool, R3D_IsLightActive>(params); }

void LightToggle(Params params) { Action<R3D_ToggleLight>(params); }

// The state alone is unboxed after the light is resolved.
void LightSetState(Params params) {
    // When the instance is no light and the state is bad too, the lookup fails first; Setter would
    // fail on the value instead.
    R3D_Light light = LightOf(Arg<int>(params, 0));
    R3D_SetLightActive(light, Arg<bool>(params, 1));
}

// The colour is packed as 0xRRGGBBAA in a signed int, so a red of 128 or more reads as negative:
// opaque red, 0xFF0000FF, is returned as -16776961.
std::any LightGetColor(Params params) {
    return ColorToInt(R3D_GetLightColor(LightOf(Arg<int>(params, 0))));
}

void LightSetColor(Params params) {
    int inst = Arg<int>(params, 0);
    // The cast restores the bit pattern of a negative int: -16776961 becomes 0xFF0000FF, which
    // unpacks to red 255, green 0, blue 0, alpha 255. A value from LightGetColor therefore
    // round-trips.
    Color color = GetColor(static_cast<unsigned int>(Arg<int>(params, 1)));
    R3D_SetLightColor(LightOf(inst), color);
}

std::any LightGetPosition(Params params) {
    return FromVector3(R3D_GetLightPosition(LightOf(Arg<int>(params, 0))));
}

void LightSetPosition(Params params) { VectorSetter<R3D_SetLightPosition>(params); }

std::any LightGetDirection(Params params) {
    return FromVector3(R3D_GetLightDirection(LightOf(Arg<int>(params, 0))));
}

// The vector is handed on without being scaled to unit length here.
void LightSetDirection(Params params) { VectorSetter<R3D_SetLightDirection>(params); }

std::any LightGetEnergy(Params params) { return Getter<float, R3D_GetLightEnergy>(params); }
void LightSetEnergy(Params params) { Setter<float, R3D_SetLightEnergy>(params); }
std::any LightGetSpecular(Params params) { return Getter<float, R3D_GetLightSpecular>(params); }
void LightSetSpecular(Params params) { Setter<float, R3D_SetLightSpecular>(params); }
std::any LightGetRange(Params params) { return Getter<float, R3D_GetLightRange>(params); }
void LightSetRange(Params params) { Setter<float, R3D_SetLightRange>(params); }
std::any LightGetAttenuation(Params params) { return Getter<float, R3D_GetLightAttenuation>(params); }
void LightSetAttenuation(Params params) { Setter<float, R3D_SetLightAttenuation>(params); }
std::any LightGetInnerCutoff(Params params) { return Getter<float, R3D_GetLightInnerCutOff>(params); }
// The inner and outer cutoffs are set by separate calls, and neither entry compares its value with
// the other.
void LightSetInnerCutoff(Params params) { Setter<float, R3D_SetLightInnerCutOff>(params); }
std::any LightGetOuterCutoff(Params params) { return Getter<float, R3D_GetLightOuterCutOff>(params); }
void LightSetOuterCutoff(Params params) { Setter<float, R3D_SetLightOuterCutOff>(params); }

void LightEnableShadow(Params params) { Action<R3D_EnableShadow>(params); }
void LightDisableShadow(Params params) { Action<R3D_DisableShadow>(params); }
std::any LightIsShadowEnabled(Params params) { return Getter<bool, R3D_IsShadowEnabled>(params); }

std::any LightGetShadowUpdateMode(Params params) {
    return ShadowModeWord(R3D_GetShadowUpdateMode(LightOf(Arg<int>(params, 0))));
}

void LightSetShadowUpdateMode(Params params) {
    int inst = Arg<int>(params, 0);
    std::string mode = Arg<std::string>(params, 1);
    // Resolved before the word is judged, so an instance that is no light throws bad_any_cast even
    // when the mode is also invalid.
    R3D_Light light = LightOf(inst);

    std::string message = fmt::format("Invalid shadow update mode \"{}\"", mode);
    // The match is exact and case-sensitive: "manual" falls through to Crash, and no mode is set.
    if (mode == "Manual")
        R3D_SetShadowUpdateMode(light, R3D_SHADOW_UPDATE_MANUAL);
    else if (mode == "Interval")
        R3D_SetShadowUpdateMode(light, R3D_SHADOW_UPDATE_INTERVAL);
    else if (mode == "Continuous")
        R3D_SetShadowUpdateMode(light, R3D_SHADOW_UPDATE_CONTINUOUS);
    else
        Crash(message, true);
}

std::any LightGetShadowUpdateFrequency(Params params) {
    return Getter<int, R3D_GetShadowUpdateFrequency>(params);
}
void LightSetShadowUpdateFrequency(Params params) { Setter<int, R3D_SetShadowUpdateFrequency>(params); }
void LightUpdateShadow(Params params) { Action<R3D_UpdateShadowMap>(params); }

// Softness and the two biases belong to the light's shadow, though the entry names leave that word
// out.
std::any LightGetSoftness(Params params) { return Getter<float, R3D_GetShadowSoftness>(params); }
void LightSetSoftness(Params params) { Setter<float, R3D_SetShadowSoftness>(params); }
std::any LightGetDepthBias(Params params) { return Getter<float, R3D_GetShadowDepthBias>(params); }
void LightSetDepthBias(Params params) { Setter<float, R3D_SetShadowDepthBias>(params); }
std::any LightGetSlopeBias(Params params) { return Getter<float, R3D_GetShadowSlopeBias>(params); }
void LightSetSlopeBias(Params params) { Setter<float, R3D_SetShadowSlopeBias>(params); }

}  // namespace World::Entries
