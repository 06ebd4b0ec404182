// Puts the host's process-wide scene state back to its start: an empty
// registry with the id counter at 0, no model buffers with both counters at
// 0, a zero camera, and a fresh recording renderer. For suites that link
// vostrel_host with vostrel_r3d_recorder.
#pragma once

#include "Global.h"
#include "Instance.h"
#include "World.h"
#include "r3d_recorder.h"

inline void ResetScene() {
    Instances.clear();
    inst_count = 0;
    World::Buffers::Buffers.clear();
    World::Buffers::Positions.clear();
    World::Buffers::Rotations.clear();
    World::Buffers::Scales.clear();
    World::Buffers::Colors.clear();
    World::Buffers::Models.clear();
    World::Buffers::Names.clear();
    World::Buffers::BufferCount = 0;
    World::Buffers::InstanceCount = 0;
    GameCamera = Camera3D{};
    R3DRecorder::Reset();
}
