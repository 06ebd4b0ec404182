// The 3D renderer: models, instance buffers, lights and shadows, drawn with
// physically based forward shading on OpenGL 3.3 core.
//
// Called only from the main thread, after InitWindow has made the GL context.
// Draws issued between R3D_Begin and R3D_End are recorded and rendered at
// R3D_End: shadow passes first, then the scene.
#pragma once

#include "raylib.h"

// ---- Types ----------------------------------------------------------------------

using R3D_Light = int;  // light id; 0 is never a live light

enum R3D_LightType {
    R3D_LIGHT_DIR = 0,
    R3D_LIGHT_SPOT = 1,
    R3D_LIGHT_OMNI = 2,
};

enum R3D_ShadowUpdateMode {
    R3D_SHADOW_UPDATE_MANUAL = 0,
    R3D_SHADOW_UPDATE_INTERVAL = 1,
    R3D_SHADOW_UPDATE_CONTINUOUS = 2,
};

// A loaded model: a handle into the renderer's model table. Copy it freely;
// id 0 is the empty model (nothing to draw).
struct R3D_Model {
    unsigned int id;
};

// Instance attribute flags for R3D_LoadInstanceBuffer / Map / Unmap.
enum R3D_InstanceFlags {
    R3D_INSTANCE_POSITION = 1,  // Vector3
    R3D_INSTANCE_ROTATION = 2,  // Quaternion
    R3D_INSTANCE_SCALE = 4,     // Vector3
    R3D_INSTANCE_COLOR = 8,     // Color
};

// GPU buffers for per-instance attributes: buffers[0..3] hold position,
// rotation, scale and colour; buffers[4] is reserved (0).
struct R3D_InstanceBuffer {
    unsigned int buffers[5];
    unsigned int flags;
    int capacity;
};

// ---- Frame ------------------------------------------------------------------------

bool R3D_Init(int resWidth, int resHeight);
void R3D_Begin(Camera3D camera);
void R3D_End(void);

// ---- Models -----------------------------------------------------------------------

// A relative path resolves against the working directory. A file that cannot
// be loaded gives the empty model and one warning line on standard error.
R3D_Model R3D_LoadModel(const char* filePath);
void R3D_UnloadModel(R3D_Model model, bool unloadMaterials);

// ---- Instancing ---------------------------------------------------------------------

R3D_InstanceBuffer R3D_LoadInstanceBuffer(int capacity, int flags);
void R3D_UnloadInstanceBuffer(R3D_InstanceBuffer buffer);
// A writable array of `capacity` elements of the one attribute `flag` names.
void* R3D_MapInstances(R3D_InstanceBuffer buffer, int flag);
// Commits the attributes named in `flags` that were mapped.
void R3D_UnmapInstances(R3D_InstanceBuffer buffer, int flags);
// Draws `count` copies: copy i is scaled, rotated, then translated by element i
// and its base colour is multiplied by colour i.
void R3D_DrawModelInstanced(R3D_Model model, R3D_InstanceBuffer instances, int count);

// ---- Lights -------------------------------------------------------------------------
// Getters and setters given an id that is not a live light do nothing and
// return the default listed here. Defaults of a new light:
//   active false, colour white, position (0,0,0), direction (0,0,-1),
//   energy 1, specular 0.5, range 16, attenuation 1,
//   inner cut-off 15 degrees, outer cut-off 30 degrees,
//   shadows off, update mode Manual, update frequency 16 ms,
//   softness 1, depth bias 0.0002 (dir) / 0.0001 (spot) / 0.05 (omni),
//   slope bias 0.002 (dir) / 0.001 (spot) / 0.5 (omni).
// GetLightType of an unknown id answers -1.

R3D_Light R3D_CreateLight(R3D_LightType type);
void R3D_DestroyLight(R3D_Light id);
R3D_LightType R3D_GetLightType(R3D_Light id);

bool R3D_IsLightActive(R3D_Light id);
void R3D_SetLightActive(R3D_Light id, bool active);
void R3D_ToggleLight(R3D_Light id);

Color R3D_GetLightColor(R3D_Light id);
void R3D_SetLightColor(R3D_Light id, Color color);
Vector3 R3D_GetLightPosition(R3D_Light id);
void R3D_SetLightPosition(R3D_Light id, Vector3 position);
Vector3 R3D_GetLightDirection(R3D_Light id);
void R3D_SetLightDirection(R3D_Light id, Vector3 direction);
float R3D_GetLightEnergy(R3D_Light id);
void R3D_SetLightEnergy(R3D_Light id, float energy);
float R3D_GetLightSpecular(R3D_Light id);
void R3D_SetLightSpecular(R3D_Light id, float specular);
float R3D_GetLightRange(R3D_Light id);
void R3D_SetLightRange(R3D_Light id, float range);
float R3D_GetLightAttenuation(R3D_Light id);
void R3D_SetLightAttenuation(R3D_Light id, float attenuation);
float R3D_GetLightInnerCutOff(R3D_Light id);  // degrees
void R3D_SetLightInnerCutOff(R3D_Light id, float degrees);
float R3D_GetLightOuterCutOff(R3D_Light id);  // degrees
void R3D_SetLightOuterCutOff(R3D_Light id, float degrees);

// ---- Shadows ------------------------------------------------------------------------

void R3D_EnableShadow(R3D_Light id);
void R3D_DisableShadow(R3D_Light id);
bool R3D_IsShadowEnabled(R3D_Light id);
void R3D_UpdateShadowMap(R3D_Light id);  // Manual mode: render the map again

R3D_ShadowUpdateMode R3D_GetShadowUpdateMode(R3D_Light id);
void R3D_SetShadowUpdateMode(R3D_Light id, R3D_ShadowUpdateMode mode);
int R3D_GetShadowUpdateFrequency(R3D_Light id);  // milliseconds (Interval mode)
void R3D_SetShadowUpdateFrequency(R3D_Light id, int msec);
float R3D_GetShadowSoftness(R3D_Light id);
void R3D_SetShadowSoftness(R3D_Light id, float softness);
float R3D_GetShadowDepthBias(R3D_Light id);
void R3D_SetShadowDepthBias(R3D_Light id, float bias);
float R3D_GetShadowSlopeBias(R3D_Light id);
void R3D_SetShadowSlopeBias(R3D_Light id, float bias);
