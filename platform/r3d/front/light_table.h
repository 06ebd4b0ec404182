// The light table: what each kind of light means, the parameters a light
// holds and their defaults, and the rules for ids. Every renderer reads this
// one table, the GL one and the stand-ins alike.
#pragma once

#include <map>

#include "r3d.h"

namespace r3d {

// How a kind's shadow map looks at the scene.
enum class ShadowProjection {
    Fitted,       // orthographic along the direction, fitted to the drawn scene
    Perspective,  // from the position along the direction, over the outer cone
    Cube,         // six faces around the position
};

// What a kind of light is. The renderer asks this, never the type number,
// so a new kind is one more row of the table in light_table.cpp.
struct LightKind {
    R3D_LightType type;
    bool positioned;  // shines from its position and fades out at its range;
                      // otherwise parallel rays along its direction
    bool coned;       // only inside the cut-off cone around its direction
    ShadowProjection shadow;
};

// The kind `type` names, or null for a number that names none.
const LightKind* FindLightKind(int type);

// A light's parameters as the caller sets and reads them back.
struct LightParams {
    bool active = false;
    Color color{255, 255, 255, 255};
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 direction{0.0f, 0.0f, -1.0f};
    float energy = 1.0f;
    float specular = 0.5f;
    float range = 16.0f;
    float attenuation = 1.0f;
    float innerCutOff = 15.0f;  // degrees
    float outerCutOff = 30.0f;  // degrees

    bool shadow = false;
    R3D_ShadowUpdateMode updateMode = R3D_SHADOW_UPDATE_MANUAL;
    int updateFrequency = 16;  // milliseconds
    float softness = 1.0f;
    float depthBias = 0.5f;
    float slopeBias = 1.5f;
};

// What a new light holds, and what every getter answers for an id that is
// not a live light.
inline constexpr LightParams LightDefaults{};
// R3D_GetLightType's answer for an id that is not a live light.
inline constexpr R3D_LightType NoLightType = static_cast<R3D_LightType>(-1);
// R3D_CreateLight's answer for a type that names no kind; never a live id.
inline constexpr R3D_Light NoLight = 0;

struct LightData : LightParams {
    const LightKind* kind = nullptr;
    // A map was asked for (shadows switched on, R3D_UpdateShadowMap): the
    // back end draws it at the next frame the light casts its shadow, and
    // R3D_End clears this when the back end reports it drawn.
    bool mapRequested = false;
};

// Live lights by id; ascending ids are the order lights are shaded in.
extern std::map<R3D_Light, LightData> Lights;

LightData* FindLight(R3D_Light id);

R3D_Light CreateLight(R3D_LightType type);
void DestroyLight(R3D_Light id);
R3D_LightType LightType(R3D_Light id);
void ToggleLight(R3D_Light id);
void EnableShadow(R3D_Light id);
void DisableShadow(R3D_Light id);
void RequestShadowMap(R3D_Light id);
// Destroys every light and restarts the ids (ResetFrontEnd).
void ForgetLights();

// The parameters r3d.h reads and sets with a plain getter and setter, as
// X(type, the name in R3D_Get<name> and R3D_Set<name>, field): every set of
// entry points expands this one list.
#define R3D_LIGHT_PARAMETERS(X)                           \
    X(Color, LightColor, color)                           \
    X(Vector3, LightPosition, position)                   \
    X(Vector3, LightDirection, direction)                 \
    X(float, LightEnergy, energy)                         \
    X(float, LightSpecular, specular)                     \
    X(float, LightRange, range)                           \
    X(float, LightAttenuation, attenuation)               \
    X(float, LightInnerCutOff, innerCutOff)               \
    X(float, LightOuterCutOff, outerCutOff)               \
    X(R3D_ShadowUpdateMode, ShadowUpdateMode, updateMode) \
    X(int, ShadowUpdateFrequency, updateFrequency)        \
    X(float, ShadowSoftness, softness)                    \
    X(float, ShadowDepthBias, depthBias)                  \
    X(float, ShadowSlopeBias, slopeBias)

// One parameter of a light, or its default for an unknown id.
template <typename T>
T GetLightParam(R3D_Light id, T LightParams::*field) {
    const LightData* light = FindLight(id);
    return light ? light->*field : LightDefaults.*field;
}

// Sets one parameter exactly as given; an unknown id is ignored.
template <typename T>
void SetLightParam(R3D_Light id, T LightParams::*field, T value) {
    if (LightData* light = FindLight(id)) light->*field = value;
}

}  // namespace r3d
