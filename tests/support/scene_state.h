// Clears the host's process-wide scene state: an empty registry with the id
// counter at 0, and no model buffers with both counters at 0. Header-only and
// renderer-free, so the benchmarks share it with the suites.
#pragma once

#include "Global.h"
#include "Instance.h"
#include "SceneCollisions.h"
#include "World.h"

inline void ClearSceneState() {
    Instances.clear();
    inst_count = 0;
    World::Buffers::Buffers.clear();
    World::Buffers::Positions.clear();
    World::Buffers::Rotations.clear();
    World::Buffers::Scales.clear();
    World::Buffers::Colors.clear();
    World::Buffers::Models.clear();
    World::Buffers::Names.clear();
    World::Buffers::Looks.clear();
    World::Buffers::LookBuffers.clear();
    World::Buffers::BufferCount = 0;
    World::Buffers::InstanceCount = 0;
    SceneCollisions::Reset();
}
