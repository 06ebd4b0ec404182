// A renderer stand-in that does no work (see r3d_null.cpp); link
// `vostrel_r3d_null` instead of the renderer. These read back what it saw.
#pragma once

#include "r3d.h"

namespace R3DNull {

// Instances asked for by every R3D_DrawModelInstanced so far, summed.
int DrawnInstances();
int DrawCallCount();
// The CPU array behind a buffer's positions, or null for an unknown buffer.
const Vector3* Positions(const R3D_InstanceBuffer& buffer);

}  // namespace R3DNull
