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

}  // namespace r3d::passes
