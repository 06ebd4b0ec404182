// A fresh scene with every host entry registered into the module's own
// tables, as a module finds them after the host's start-up: for suites that
// compile the module's bridge (game/bridge.cpp) beside the host and the
// recording renderer.
#pragma once

#include "World.h"
#include "bridge.h"
#include "scene_reset.h"

inline void ResetSceneAndBridge() {
    ResetScene();
    bridge_funcs.clear();
    bridge_ops.clear();
    game_def_func = define_func;
    game_def_op = define_op;
    World::Initialize();
}
