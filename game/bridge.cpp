// The module's exports for registration. Their C names carry no type
// information, yet they take standard-library objects by value: host and
// module must be built by one compiler against one standard library.
#include "bridge.h"

// Construction order matters: funcs, then ops, then the client API's root.
std::unordered_map<std::string, game_func> bridge_funcs;
std::unordered_map<std::string, game_op> bridge_ops;

GAME_EXPORT void define_func(std::string name, game_func entry) {
    bridge_funcs[name] = std::move(entry);
}

GAME_EXPORT void define_op(std::string name, game_op entry) {
    bridge_ops[name] = std::move(entry);
}
