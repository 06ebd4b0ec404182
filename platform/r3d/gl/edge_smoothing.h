// Edge smoothing: the scene is shaded into a display-ready colour target of
// the renderer's resolution, then one full-screen pass writes it to the
// window, blending each pixel along the local edge direction where the
// brightness steps (a post pass of the FXAA family). Four texture fetches a
// pixel: on this rasteriser each full-screen fetch costs about as much as a
// shadow lookup, and 4x multisampling cost far more than the whole pass
// (see docs/performance.md).
#pragma once

#include <epoxy/gl.h>

namespace r3d {

// The target the scene is drawn into for smoothing, made on first need and
// again when the resolution changes; 0 when it cannot be made (the scene then
// goes to the window unsmoothed).
GLuint EdgeTarget(int width, int height);
// Writes the smoothed target onto the bound framebuffer over `width` x
// `height` pixels.
void SmoothEdgesPass(int width, int height);

}  // namespace r3d
