/*
 * Owns the live lights and the table of kinds they point to. Operations look a light up by id and
 * do nothing for an unknown one. Shadow maps live in the back end: this code asks for them by flag
 * and releases them directly.
 */
#include "light_table.h"

#include "r3d_backend.h"

namespace r3d {

std::map<R3D_Light, LightData> Lights;

namespace {

constexpr LightKind Kinds[] = {
    {R3D_LIGHT_DIR, false, false, ShadowProjection::Fitted},
    {R3D_LIGHT_SPOT, true, true, ShadowProjection::Perspective},
    {R3D_LIGHT_OMNI, true, false, ShadowProjection::Cube},
};

R3D_Light NextLightId = 1;

}  // namespace

const LightKind* FindLightKind(int type) {
    for (const LightKind& kind : Kinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

LightData* FindLight(R3D_Light id) {
    auto it = Lights.find(id);
    return it == Lights.end() ? nullptr : &it->second;
}

R3D_Light CreateLight(R3D_LightType type) {
    const LightKind* kind = FindLightKind(type);
    if (!kind) return NoLight;
    // Taken after the type check, so a refused type uses up no id.
    R3D_Light id = NextLightId++;
    LightData light;
    light.kind = kind;
    Lights.emplace(id, light);
    return id;
}

void DestroyLight(R3D_Light id) {
    auto it = Lights.find(id);
    if (it == Lights.end()) return;
    backend::ReleaseShadowMap(id);
    Lights.erase(it);
}

R3D_LightType LightType(R3D_Light id) {
    const LightData* light = FindLight(id);
    return light ? light->kind->type : NoLightType;
}

void ToggleLight(R3D_Light id) {
    if (LightData* light = FindLight(id)) light->active = !light->active;
}

void EnableShadow(R3D_Light id) {
    LightData* light = FindLight(id);
    // Enabling twice does not ask for another map, so calling this every frame forces no redraw.
    if (!light || light->shadow) return;
    light->shadow = true;
    light->mapRequested = true;
}

void DisableShadow(R3D_Light id) {
    LightData* light = FindLight(id);
    if (!light || !light->shadow) return;
    light->shadow = false;
    backend::ReleaseShadowMap(id);
}

void RequestShadowMap(R3D_Light id) {
    if (LightData* light = FindLight(id)) light->mapRequested = true;
}

void ForgetLights() {
    while (!Lights.empty()) DestroyLight(Lights.begin()->first);
    // Safe to restart only once the table is empty; otherwise a new id could match a live light.
    NextLightId = 1;
}

}  // namespace r3d
