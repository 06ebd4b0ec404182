// The module's end of the bridge: the tables the host fills at start-up and
// the call by name that every client API wrapper goes through.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// The four exports keep plain C names; everything else in the module stays
// hidden (the module's link also hides every other symbol).
#define GAME_EXPORT extern "C" __attribute__((visibility("default")))

typedef std::function<void(std::vector<std::any>)> game_func;
typedef std::function<std::any(std::vector<std::any>)> game_op;

// Entries without a result, and entries with one. The two tables are
// independent: one name may stand in both. Looking up a name that was never
// registered inserts an empty entry; calling that raises
// std::bad_function_call.
extern std::unordered_map<std::string, game_func> bridge_funcs;
extern std::unordered_map<std::string, game_op> bridge_ops;

GAME_EXPORT void define_func(std::string name, game_func entry);
GAME_EXPORT void define_op(std::string name, game_op entry);

namespace Game::Bridge {

// Calls an entry by name, with the list passed on by value. Nothing is
// cached: every call hashes the name and looks it up afresh. Use these for
// entries that have no typed wrapper.
inline std::any Op(const std::string& name, std::vector<std::any> params) {
    return bridge_ops[name](std::move(params));
}

inline void Func(const std::string& name, std::vector<std::any> params) {
    bridge_funcs[name](std::move(params));
}

}  // namespace Game::Bridge
