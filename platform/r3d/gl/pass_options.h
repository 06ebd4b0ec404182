// Switches of the renderer's passes, for the tests and benchmarks that
// compare a frame drawn with a pass against one drawn without it.
#pragma once

namespace r3d::passes {

// Edge smoothing (edge_smoothing.h), on when the process started with
// VOSTREL_SMOOTH_EDGES=1.
void UseEdgeSmoothing(bool on);
bool EdgeSmoothingOn();

}  // namespace r3d::passes
