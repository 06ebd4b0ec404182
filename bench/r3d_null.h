// A renderer that does no work (see r3d_null.cpp); link `vostrel_r3d_null`
// instead of the renderer. These read back what it saw.
#pragma once

#include "r3d.h"

namespace R3DNull {

// Instances and draws recorded since the last R3D_Begin (or since the
// start): the renderer's own draw list, with its rules (counts clamped to
// the capacity, draws of nothing dropped).
int DrawnInstances();
int DrawCallCount();
// The staging array behind a buffer's positions, or null for an unknown
// buffer.
const Vector3* Positions(const R3D_InstanceBuffer& buffer);

}  // namespace R3DNull
