// The module's exports for registration. Their C names carry no type
// information, yet they take standard-library objects by value: host and
// module must be built by one compiler against one standard library.
#include "bridge.h"

#include "Game.h"

// Construction order matters: funcs, then ops, then the client API's root.
// All three live in this one file because the order of initialisation across
// files is not fixed; destruction runs in reverse, so the stored callables
// (whose code lies in the host) are released while the module unloads.
std::unordered_map<std::string, game_func> bridge_funcs;
std::unordered_map<std::string, game_op> bridge_ops;
Game::Instance Game::Root(1);

// Insert or replace; the replaced callable is released here.
GAME_EXPORT void define_func(std::string name, game_func entry) {
    bridge_funcs[std::move(name)] = std::move(entry);
}

GAME_EXPORT void define_op(std::string name, game_op entry) {
    bridge_ops[std::move(name)] = std::move(entry);
}
