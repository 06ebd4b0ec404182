// GLSL sources of the renderer's programs.
#pragma once

namespace r3d {

// Limits the shaders are compiled with (mirrored in shaders::Prelude).
constexpr int MaxLights = 16;       // lights shaded at once
constexpr int MaxShadows2D = 8;     // shadowed directional and spot lights
constexpr int MaxShadowsCube = 4;   // shadowed omni lights

namespace shaders {

extern const char* const Prelude;
extern const char* const SceneVertex;
extern const char* const SceneFragmentHead;
extern const char* const SceneFragmentMain;
extern const char* const DepthVertex;
extern const char* const DepthFragment;
extern const char* const FullscreenVertex;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const ToneMapFragment;
extern const char* const EdgeSmoothFragment;

}  // namespace shaders
}  // namespace r3d
