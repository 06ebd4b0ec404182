// The sky: a gradient by view elevation behind everything, drawn before the
// scene over the whole target as a screen-space grid whose vertex colours are
// worked out on the CPU each frame, so its fragments only pass a colour
// through (about the cheapest thing a software rasteriser does per pixel).
#pragma once

#include "mat4.h"

namespace r3d {

bool InitSky();
// `direct`: colours as display values for the window, else linear HDR.
// `behindDepth`: only where the depth buffer holds nothing (the scene's
// depth is drawn already); else over the whole target, before the scene.
void DrawSky(const Mat4& invViewProj, bool direct, bool behindDepth);

}  // namespace r3d
