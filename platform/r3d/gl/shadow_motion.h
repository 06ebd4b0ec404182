// Which recorded copies moved: each frame the renderer compares what the
// caller staged for every drawn copy (position, rotation, scale, shadow
// casting) with what it staged the frame before. The host rewrites every
// copy every frame whether it moved or not, so the comparison, not the
// writing, says what moved. The shadow maps' caches (shadow_cache.h) keep the
// depth of what has stood still.
#pragma once

#include <vector>

#include "raylib.h"

namespace r3d {

using FrameNumber = long long;

// Once a frame, before the shadow maps: compares the recorded copies with
// the last frame's and starts the next frame number.
void TrackMotion();
// The current frame's number (1 on the first tracked frame).
FrameNumber MotionFrame();
// Per recorded copy, in draw order (as CasterSpheres): the frame it last
// changed in; the frame it first appeared in for a new one.
const std::vector<FrameNumber>& LastMoved();
// Of the copies that changed or went away this frame, the earliest frame
// they had last changed in before (a cache that holds them is out of date
// when it was made after that); NoneWoken when nothing changed or went away.
constexpr FrameNumber NoneWoken = (FrameNumber)1 << 62;
FrameNumber OldestWoken();

// A copy that changed or went away this frame, as it was: the frame it had
// last changed in and its world bounding sphere (x, y, z, r) then. Copies
// that cast no shadow then are left out.
struct WokenCopy {
    FrameNumber lastMoved;
    Vector4 sphere;
};
const std::vector<WokenCopy>& WokenCopies();

}  // namespace r3d
