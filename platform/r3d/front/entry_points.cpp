// The functions of r3d.h, each handing its call to the front end. Linked by
// the GL renderer and the no-work stand-in; the recorder has its own, which
// log each call first.
#include "r3d_front.h"

using namespace r3d;

// Sizes below 1 are raised to 1, so the scene never has an empty side.
bool R3D_Init(int resWidth, int resHeight) { return Init(resWidth, resHeight); }
// Points into Frame.lastError, so the text lasts only until that string changes; with no error it
// is empty, not null.
const char* R3D_GetLastError(void) { return Frame.lastError.c_str(); }
void R3D_Begin(Camera3D camera) { Begin(camera); }
void R3D_End(void) { End(); }

R3D_Model R3D_LoadModel(const char* filePath) { return LoadModel(filePath); }
// The bool is ignored: unloading depends on the model's id alone.
void R3D_UnloadModel(R3D_Model model, bool) { UnloadModel(model); }

R3D_InstanceBuffer R3D_LoadInstanceBuffer(int capacity, int flags) {
    return LoadInstanceBuffer(capacity, flags);
}
void R3D_UnloadInstanceBuffer(R3D_InstanceBuffer buffer) { UnloadInstanceBuffer(buffer); }
void* R3D_MapInstances(R3D_InstanceBuffer buffer, int flag) { return MapInstances(buffer, flag); }
void R3D_UnmapInstances(R3D_InstanceBuffer buffer, int flags) { UnmapInstances(buffer, flags); }
// Records the buffer's serial and the clamped count, not the instance data; drawing waits for
// R3D_End.
void R3D_DrawModelInstanced(R3D_Model model, R3D_InstanceBuffer instances, int count) {
    DrawInstanced(model, instances, count);
}

R3D_Light R3D_CreateLight(R3D_LightType type) { return CreateLight(type); }
void R3D_DestroyLight(R3D_Light id) { DestroyLight(id); }
R3D_LightType R3D_GetLightType(R3D_Light id) { return LightType(id); }

// An id with no live light reads as false, the default.
bool R3D_IsLightActive(R3D_Light id) { return GetLightParam(id, &LightParams::active); }
void R3D_SetLightActive(R3D_Light id, bool active) { SetLightParam(id, &LightParams::active, active); }
void R3D_ToggleLight(R3D_Light id) { ToggleLight(id); }

// A parameter's getter and setter.
#define LIGHT_PARAM_ENTRIES(Type, Name, field)                                          \
    Type R3D_Get##Name(R3D_Light id) { return GetLightParam(id, &LightParams::field); } \
    void R3D_Set##Name(R3D_Light id, Type value) { SetLightParam(id, &LightParams::field, value); }

// Expands to a getter and setter per row, such as R3D_GetLightRange and R3D_SetLightRange. Setters
// store the value unchecked, so readers of the table must cope with odd ranges.
R3D_LIGHT_PARAMETERS(LIGHT_PARAM_ENTRIES)

#undef LIGHT_PARAM_ENTRIES

void R3D_EnableShadow(R3D_Light id) { EnableShadow(id); }
void R3D_DisableShadow(R3D_Light id) { DisableShadow(id); }
bool R3D_IsShadowEnabled(R3D_Light id) { return GetLightParam(id, &LightParams::shadow); }
// The request stays pending until a frame's back end reports the map drawn, even if the light is
// off meanwhile.
void R3D_UpdateShadowMap(R3D_Light id) { RequestShadowMap(id); }

void R3D_SetRenderScale(float scale) { SetRenderScale(scale); }
// With the automatic scale on, this is its latest choice and can change at each R3D_End.
float R3D_GetRenderScale(void) { return Settings.scale; }
void R3D_SetAutoScale(float targetMs) { SetAutoScaleTarget(targetMs); }
// 0 means the automatic scale is off.
float R3D_GetAutoScale(void) { return Settings.automatic.Target(); }
void R3D_SetEdgeSmoothing(bool on) { Settings.smoothEdges = on; }
bool R3D_IsEdgeSmoothingOn(void) { return Settings.smoothEdges; }
// False means the size was refused and the old one kept.
bool R3D_SetShadowMapSize(int size) { return SetShadowMapSize(size); }
int R3D_GetShadowMapSize(void) { return Settings.shadowMapSize; }
void R3D_SetSoftShadows(bool on) { Settings.softShadows = on; }
bool R3D_AreSoftShadowsOn(void) { return Settings.softShadows; }
