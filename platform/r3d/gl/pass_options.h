// Switches of the renderer's passes, for the tests and benchmarks that
// compare a pass with the frame drawn without it.
#pragma once

namespace r3d::passes {

// The shadow mask (shadow_mask.h), on by default; off, every light looks
// up its own maps in the lit pass.
void UseShadowMask(bool on);
bool ShadowMaskOn();

// Edge smoothing (edge_smoothing.h), on when the process started with
// VOSTREL_SMOOTH_EDGES=1.
void UseEdgeSmoothing(bool on);
bool EdgeSmoothingOn();

}  // namespace r3d::passes
