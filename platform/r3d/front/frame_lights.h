// Which lights a frame shades, and which of them cast their shadows: the
// renderer's limits, and how it chooses when more lights are on than it
// can shade. Every back end draws the choice it is handed (Frame.lights),
// so the stand-ins in the tests and benchmarks meet the same limits.
#pragma once

#include <vector>

#include "light_table.h"

namespace r3d {

// Lights shaded at once.
constexpr int MaxLights = 16;
// Shadow maps at once, by the kind of map: directional and spot lights
// share the 2D maps, omni lights have cube maps.
constexpr int MaxShadows2D = 8;
constexpr int MaxShadowsCube = 4;

// How many lights with a map of this kind can cast shadows at once.
int ShadowSlots(const LightKind& kind);

// One light a frame shades.
struct FrameLight {
    R3D_Light id;
    const LightData* light;  // the live light; valid until R3D_End returns
    bool shadow;             // its shadow is drawn this frame
};

// What a light brings to the view from `eye`: its energy times its
// colour's brightness, and for a light with a position its reach there,
// range / (range + distance): 1 at the light, 1/2 at its range's distance,
// and more for a longer range. Never negative, never NaN.
float LightImportance(const LightData& light, Vector3 eye);

// The active lights the frame at `eye` shades, lowest ids first: all of
// them up to MaxLights, else the MaxLights most important. Of those with
// shadows on, the most important up to their kind's slots cast shadows.
// Whatever is left out is said once on standard error for each distinct
// set, with why.
std::vector<FrameLight> ChooseFrameLights(Vector3 eye);

}  // namespace r3d
