// The shadow mask: with several shadowed lights, their filtered shadow
// lookups are the dearest part of the lit pass on a software rasteriser
// (about three fifths of it in a scene with three soft lights). The scene is
// drawn once more at half the resolution in each direction with a program
// that only looks up the shadows, one light's factor per channel of an RGBA8
// target; the lit pass then reads the factors back (shaders::ShadowMaskRead),
// filtered between the four nearest mask texels where they hold the pixel's
// own surface, else from the one nearest in depth, so a surface never takes
// the shadow of what lies behind it at a silhouette. A quarter of the pixels
// carry the lookups; penumbrae change slowly across the screen, so half
// resolution keeps them. On this rasteriser the pass costs nearly what it
// saves (docs/performance.md has the figures).
#pragma once

#include <epoxy/gl.h>

namespace r3d {

struct MaskTarget {
    GLuint fbo = 0;
    GLuint color = 0;  // RGBA8, linear filtering
    GLuint depth = 0;  // a texture: the lit pass compares its depths
    int width = 0;  // half the resolution it was made for, rounded up
    int height = 0;
    int forWidth = 0;
    int forHeight = 0;
    bool ok = false;
};

// The target for a frame of width x height, made on first need and again
// when the resolution changes; null when it cannot be made.
const MaskTarget* ShadowMaskTarget(int width, int height);

}  // namespace r3d
