// Scene program variants: one per light set-up and material kind, built on
// first use and kept. Each variant shades exactly the lights it was made for.
#pragma once

#include <string>
#include <vector>

#include "internal.h"
#include "shaders.h"

namespace r3d {

struct SceneLocations {
    GLint viewProj, baseColor, material, emissive, albedo, emissionMap, cameraPos, ambientSky, ambientGround, exposure, lightPos,
        lightDir, lightColor, lightCone, lightShadow, shadowProj, shadowOrigin, shadowMatrix,
        shadow2D, shadowCube[MaxShadowsCube];
};

struct SceneProgram {
    GLuint id = 0;
    SceneLocations loc{};
};

// Attenuation 1: the falloff needs no pow.
bool LinearFalloff(const LightData& light);
// Shadow filter radius in map texels: softness / 4. Below half a texel, or
// with soft shadows off for the renderer (R3D_SetSoftShadows), the light
// takes the one-lookup hard filter.
float FilterRadius(const LightData& light);
bool SoftShadow(const LightData& light);

// Which textures a material's variant samples.
struct MaterialMaps {
    bool albedo = false;
    bool emission = false;
    int Index() const { return (albedo ? 1 : 0) + (emission ? 2 : 0); }
};
constexpr int MaterialVariants = 4;

// The variant for these lights (shading order), a material's textures, and
// HDR output or display values for the window; null when it fails to build.
const SceneProgram* SceneVariant(const std::vector<FrameLight>& lights, MaterialMaps maps, bool direct);

// Loads the parameters of these lights into the bound variant made for them.
void SetLightUniforms(const SceneLocations& loc, const std::vector<FrameLight>& lights);

}  // namespace r3d
