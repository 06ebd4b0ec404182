// The 3D renderer: models, instance buffers, lights and shadows, drawn with
// physically based forward shading on OpenGL 3.3 core.
//
// Called only from the main thread, after InitWindow has made the GL context.
// Draws issued between R3D_Begin and R3D_End are recorded and rendered at
// R3D_End: shadow maps that are due first, then the scene over a sky
// gradient, tone mapped (ACES-like curve, sRGB) onto the whole window.
//
// After R3D_End the window's framebuffer is bound with a full-drawable
// viewport; depth test, face culling and blending are off, no program or
// vertex array is bound and texture unit 0 is active with nothing bound, so
// overlay drawing (DrawFPS) can follow directly.
#pragma once

#include "raylib.h"

// ---- Types ----------------------------------------------------------------------

using R3D_Light = int;  // light id; 0 is never a live light

// Fixed to int so that (R3D_LightType)-1, the answer for an unknown light,
// is a valid value.
enum R3D_LightType : int {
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
    // Optional, and not part of 15 ("all four"): a buffer gains one the first
    // time it is mapped, filled with the default for every element.
    R3D_INSTANCE_EMISSION = 16,     // Vector4: sRGB colour 0..1 in x, y, z, strength in w
    R3D_INSTANCE_CAST_SHADOW = 32,  // unsigned char: 0 keeps the copy out of shadow maps
};

// GPU buffers for per-instance attributes: buffers[0..3] hold position,
// rotation, scale and colour (0 for an attribute not in `flags`); buffers[4]
// is the renderer's serial number for the buffer, never reused, so a stale
// copy of an unloaded buffer is recognised and ignored.
struct R3D_InstanceBuffer {
    unsigned int buffers[5];
    unsigned int flags;
    int capacity;
};

// ---- Frame ------------------------------------------------------------------------

bool R3D_Init(int resWidth, int resHeight);
// Not in R3D: why the renderer last failed to build a shader program (what
// makes R3D_Init return false): the program's name and the compiler's or
// linker's log. "" when nothing has failed.
const char* R3D_GetLastError(void);
void R3D_Begin(Camera3D camera);
void R3D_End(void);

// ---- Models -----------------------------------------------------------------------

// Any format assimp reads (FBX, glTF, OBJ, ...). Node transforms are baked
// in; materials give base colour (PBR key, else diffuse), metallic (PBR key,
// else reflectivity), roughness (PBR key, else from the Phong exponent) and
// a base-colour texture (embedded, or a file beside the model). A relative
// path resolves against the working directory. A file that cannot be loaded
// gives the empty model (id 0) and one warning line on standard error:
//   R3D: could not load model "<path>": <reason>
// A directory, FIFO, device or socket is refused by its type, unopened
// ("it is a FIFO (named pipe), not a file"). A file that failed is not
// parsed again, and gives the empty model without a word, until its size
// or write time changes. Warnings name a texture that cannot be loaded, a
// texture larger than the driver takes (it is scaled down to fit) and an
// OBJ's missing material library (its materials are then plain white).
// Model ids are never reused.
// Built-in shapes: "shape:cube", "shape:sphere", "shape:plane",
// "shape:cylinder", "shape:capsule" and "shape:cone" are made by the
// renderer, with normals, texture coordinates and a plain white material;
// each fits the box from -0.5 to 0.5 on every axis (the plane lies on y = 0
// facing up, the capsule is 0.5 across). No file is looked at for these
// names; any other name, with that prefix or not, is a path.
R3D_Model R3D_LoadModel(const char* filePath);
// Frees every GL object and texture of the model (textures are never shared,
// so `unloadMaterials` changes nothing). Unknown ids are ignored.
void R3D_UnloadModel(R3D_Model model, bool unloadMaterials);

// ---- Instancing ---------------------------------------------------------------------

R3D_InstanceBuffer R3D_LoadInstanceBuffer(int capacity, int flags);
void R3D_UnloadInstanceBuffer(R3D_InstanceBuffer buffer);
// A writable array of `capacity` elements of the one attribute `flag` names.
// An optional attribute (emission, shadow casting) the buffer does not hold
// yet is added first; from then on the buffer holds it (the caller's copy
// of R3D_InstanceBuffer keeps its old `flags`).
void* R3D_MapInstances(R3D_InstanceBuffer buffer, int flag);
// Commits the attributes named in `flags` that were mapped.
void R3D_UnmapInstances(R3D_InstanceBuffer buffer, int flags);
// Draws `count` copies: copy i is scaled, rotated, then translated by element i
// and its base colour is multiplied by colour i (sRGB bytes). `count` is
// clamped to [0, capacity]; 0, the empty model or an unknown buffer draw
// nothing. Emission is light the copy gives off whatever the lights:
// colour times strength is added to its shaded colour, on top of the
// emission its model's materials have. Attributes missing from the buffer
// read as position 0, no rotation, scale 1, white, no emission, casting
// shadows. Faces are culled by winding, so a copy with a
// negative scale on an odd number of axes shows its back faces only.
void R3D_DrawModelInstanced(R3D_Model model, R3D_InstanceBuffer instances, int count);

// ---- Lights -------------------------------------------------------------------------
// Up to 16 active lights are shaded at once. With more, a frame shades the
// 16 that bring the most light near the camera: energy times the colour's
// brightest channel, and for omni and spot lights times range / (range +
// distance to the camera). Of the shaded lights with shadows on, the most
// important 8 directional and spot lights and 4 omni lights cast shadows.
// What is left out is said on standard error, one line for each distinct
// set of lights left out. Meaning of the parameters:
//   colour      sRGB; energy multiplies it
//   specular    scales the specular highlight (0 = none)
//   position    omni and spot; direction: dir and spot, the way the light
//               travels, normalised here (a zero vector points down)
//   range       omni and spot: the light fades to 0 at this distance, as
//               (1 - d / range) ^ attenuation
//   cut-offs    spot: half-angles from the axis in degrees; full light inside
//               the inner cone, a smooth fade to 0 at the outer one
// Shadows (up to 8 dir/spot and 4 omni lights at once, above): dir lights use an
// orthographic 2048 map (R3D_SetShadowMapSize changes the size) fitted to the drawn scene within 60 units of the
// camera (as it was when the map was drawn), spot lights a 2048 perspective
// map, omni lights a 512 cube map drawn face by face, each face with only
// the instances that can reach it. Maps are drawn only when due: Manual on
// the first frame the light is active with shadows on and after each
// R3D_UpdateShadowMap, Interval every UpdateFrequency ms, Continuous every
// frame. A map that is due draws again only what moved: it keeps the depth
// of the copies that have not changed for ten frames, drawn once, and draws
// the others over it, which gives the map all of them drawn would give. A
// map whose light and copies have not changed is left as it is, and one
// whose light moves is drawn whole. An inactive light costs nothing. Softness sets the width of the
// shadow's edge:
//   softness    a filter of radius softness / 4 texels of the light's map.
//               Below 2 a hard edge, one texel wide; from 2 up a penumbra
//               that widens with it, drawn as a fine dither of the
//               receiving surface's pixels; softness 20 gives penumbrae
//               about seven texels wide
//   depth bias  receiver moved towards the light, in texels
//   slope bias  receiver moved along its normal, in texels, scaled by the
//               sine of the angle between normal and light
// Getters and setters given an id that is not a live light do nothing and
// return the default listed here. Defaults of a new light:
//   active false, colour white, position (0,0,0), direction (0,0,-1),
//   energy 1, specular 0.5, range 16, attenuation 1,
//   inner cut-off 15 degrees, outer cut-off 30 degrees,
//   shadows off, update mode Manual, update frequency 16 ms,
//   softness 1, depth bias 0.5, slope bias 1.5.
// Getters return exactly the value last set: IsLightActive and
// IsShadowEnabled say what was asked for, not whether this frame shades the
// light or draws its shadow. GetLightType of an unknown id answers -1;
// CreateLight with an unknown type answers 0 (no light).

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

// ---- Picture for speed (not in R3D) -------------------------------------------------
// The scene drawn at a fraction of the renderer's resolution and brought up
// to the window with bilinear filtering (and, with edge smoothing, through
// the smoothing pass, which then also scales): fewer pixels shaded, softer
// edges. What is drawn after R3D_End (text, 2D, the FPS counter) stays at
// the window's resolution. Scale 1 draws exactly as without this.
//
// SetRenderScale clamps to [0.5, 1] (NaN changes nothing) and turns the
// automatic scale off. SetAutoScale with a target frame time in ms (> 0)
// lets the scale follow it: down when whole frames (R3D_End to R3D_End)
// take longer, up when a step up would still fit, settling instead of
// swinging (front/auto_scale.h); 0 or less turns it off and keeps the scale
// it reached. GetRenderScale is the scale the next frame is drawn at.
void R3D_SetRenderScale(float scale);
float R3D_GetRenderScale(void);
void R3D_SetAutoScale(float targetMs);
float R3D_GetAutoScale(void);  // the target; 0 when off
// Edge smoothing (a post pass of the FXAA family, four fetches a pixel);
// the start-up default is VOSTREL_SMOOTH_EDGES=1.
void R3D_SetEdgeSmoothing(bool on);
bool R3D_IsEdgeSmoothingOn(void);
// Shadow quality for the whole renderer. The map size is the side of the
// directional and spot maps in texels, a power of two from 256 to 4096
// (default 2048); omni faces are a quarter of it across (default 512). A
// new size has every map drawn anew in the next frame; another value
// changes nothing and answers false. Soft shadows off gives every light
// the hard one-lookup edge, whatever its softness (on, the default: each
// light's softness decides, three lookups a pixel for a soft one).
bool R3D_SetShadowMapSize(int size);
int R3D_GetShadowMapSize(void);
void R3D_SetSoftShadows(bool on);
bool R3D_AreSoftShadowsOn(void);
