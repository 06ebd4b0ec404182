// Every host entry registered into the module's own tables, as a module
// finds them after the host's start-up: for code that compiles the module's
// bridge (game/client/bridge.cpp) beside the host. Callers reset the scene first.
#pragma once

#include "World.h"
#include "bridge.h"

inline void RegisterHostEntries() {
    bridge_funcs.clear();
    bridge_ops.clear();
    game_def_func = define_func;
    game_def_op = define_op;
    World::Initialize();
}
