// The module's end of the bridge: the tables the host fills at start-up and
// the call by name that every client API wrapper goes through.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

typedef std::function<void(std::vector<std::any>)> game_func;
typedef std::function<std::any(std::vector<std::any>)> game_op;

// Entries with a result, and entries without. Looking up a name that was
// never registered inserts an empty entry; calling that raises
// std::bad_function_call.
extern std::unordered_map<std::string, game_func> bridge_funcs;
extern std::unordered_map<std::string, game_op> bridge_ops;

namespace Game::Bridge {

inline std::any Op(const std::string& name, std::vector<std::any> params) {
    return bridge_ops[name](std::move(params));
}

inline void Func(const std::string& name, std::vector<std::any> params) {
    bridge_funcs[name](std::move(params));
}

}  // namespace Game::Bridge

#define GAME_EXPORT extern "C" __attribute__((visibility("default")))
