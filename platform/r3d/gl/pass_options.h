// Switches of the renderer's passes, for the tests and benchmarks that
// compare a frame drawn with a pass against one drawn without it.
#pragma once

namespace r3d::passes {

// Edge smoothing (edge_smoothing.h), on when the process started with
// VOSTREL_SMOOTH_EDGES=1; the same switch as R3D_SetEdgeSmoothing.
void UseEdgeSmoothing(bool on);
bool EdgeSmoothingOn();

// Bloom (bloom.h): off by default; on, the scene always goes through the
// HDR target and a tone-map pass, which costs this rasteriser more than a
// 60 FPS frame has to spare (docs/performance.md).
void UseBloom(bool on);
bool BloomOn();

// Shadow maps keep their still casters' depth and draw only what moved
// (shadow_cache.h): on by default; off, every map that is due is drawn
// whole, with every caster.
void UseShadowCache(bool on);
bool ShadowCacheOn();

// Benchmarks: shadow passes with the rasteriser's output discarded, so a
// map's time is its vertex work alone. Off by default; the maps then hold
// nothing and the frame's shadows are wrong.
void DiscardShadowFill(bool on);
bool ShadowFillDiscarded();

}  // namespace r3d::passes
