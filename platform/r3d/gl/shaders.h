// GLSL sources of the renderer's programs.
#pragma once

// The limits the shaders are compiled with are the front end's
// (frame_lights.h), mirrored in shaders::Prelude.
#include "frame_lights.h"

namespace r3d {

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
extern const char* const ScaleUpFragment;

}  // namespace shaders
}  // namespace r3d
