// Puts the host's process-wide scene state back to its start: an empty
// registry with the id counter at 0, no model buffers with both counters at
// 0, a zero camera, and a fresh recording renderer. For suites that link
// vostrel_host with vostrel_r3d_recorder.
#pragma once

#include "Global.h"
#include "r3d_recorder.h"
#include "scene_state.h"

inline void ResetScene() {
    ClearSceneState();
    GameCamera = Camera3D{};
    R3DRecorder::Reset();
}
