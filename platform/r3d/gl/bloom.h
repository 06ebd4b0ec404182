// Bloom, off unless switched on (passes::UseBloom): light brighter than
// the display shows as near white spills a soft halo round its surface.
// The scene then goes through the HDR target whatever the window's size; a
// bright pass reads it into a target of a quarter of its width and height
// (a 4 x 4 box of pixels each, only what lies beyond the threshold), a blur
// runs across and then down that target, and the tone-map pass adds it
// back with one filtered fetch a pixel. On this rasteriser about half of
// what it adds to a frame is the full-size target and tone-map pass alone,
// which the window's own size otherwise spares (docs/performance.md).
#pragma once

#include <epoxy/gl.h>

namespace r3d {

// The glow's targets and programs for a scene of width x height, made on
// first need and again when the size changes; false when they cannot be
// made (the frame then goes without the glow, and standard error is told
// why, once).
bool BloomReady(int width, int height);
// The bright pass and the blur over `hdrColor` (the scene's HDR colour at
// the size BloomReady was given), then the scene and its glow as display
// values onto `target` over width x height pixels.
void ToneMapWithBloom(GLuint hdrColor, GLuint target, int width, int height);

}  // namespace r3d
