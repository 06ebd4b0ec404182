// Edge smoothing, off unless the environment asks for it at start-up
// (VOSTREL_SMOOTH_EDGES=1) or the game turns it on (R3D_SetEdgeSmoothing):
// the scene is shaded into a display-ready colour target of the scene's
// resolution (the renderer's times the render scale), then one full-screen pass writes it
// to the window, blending each pixel along the local edge direction where
// the brightness steps (a post pass of the FXAA family). Four texture
// fetches a pixel. On a graphics card that is a fraction of a millisecond;
// on a software rasteriser each full-screen fetch costs about as much as a
// shadow lookup, and the pass takes a 60 FPS frame to about 45, which is
// why it is not on by default (docs/performance.md has the figures).
#pragma once

#include <epoxy/gl.h>

namespace r3d {

// The target the scene's display values go into for smoothing, made on
// first need and again when the resolution changes; 0 when it cannot be
// made (the scene then goes to the window unsmoothed, and standard error
// is told why, once).
GLuint EdgeTarget(int width, int height);
// Writes the smoothed target onto the bound framebuffer over `width` x
// `height` pixels.
void SmoothEdgesPass(int width, int height);

}  // namespace r3d
