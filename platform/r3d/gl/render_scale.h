// The scene at a render scale below 1 (R3D_SetRenderScale), without bloom or
// edge smoothing: shaded to display values (tone mapped in the lit pass, as
// when drawn straight to the window) into an RGBA8 target of the scene's
// size, then drawn onto the window with one bilinear read a pixel. Through the
// HDR target and its tone-map pass instead, the half-float writes and the
// tone curve per pixel took back a quarter of what the fewer lit pixels
// save on two cores, and all of it on many (docs/performance.md).
#pragma once

#include <epoxy/gl.h>

namespace r3d {

// The target, made on first need and again when the scene's size changes;
// 0 when it cannot be made (the scene then takes the HDR route).
GLuint ScaledTarget(int width, int height);
// Brings the target up over the bound draw framebuffer's `width` x `height`.
void ScaleUpPass(int width, int height);

}  // namespace r3d
