// The module's end of the bridge: the tables the host fills at start-up and
// the call by name that every client API wrapper goes through.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// The exports keep plain C names; everything else in the module stays
// hidden (the module's link also hides every other symbol).
#define GAME_EXPORT extern "C" __attribute__((visibility("default")))

typedef std::function<void(std::vector<std::any>)> game_func;
typedef std::function<std::any(std::vector<std::any>)> game_op;

// Entries without a result, and entries with one. The two tables are
// independent: one name may stand in both. Looking up a name that was never
// registered inserts an empty entry; calling that raises
// std::bad_function_call (Game::Bridge::NoEntryError, naming the entry).
extern std::unordered_map<std::string, game_func> bridge_funcs;
extern std::unordered_map<std::string, game_op> bridge_ops;

GAME_EXPORT void define_func(std::string name, game_func entry);
GAME_EXPORT void define_op(std::string name, game_op entry);
// Present, the host registers the entries beside the 95 after them.
GAME_EXPORT void extra_entries();

namespace Game::Bridge {

// Set by the host's first registration. It is constant-initialised, so it
// reads false even while the module's global objects are being constructed,
// when the tables themselves may not exist yet.
extern bool Registered;

// A call of a name its table has no entry for: a typo, a name the host never
// registered, or an entry called through the other table. The message names
// the entry.
class NoEntryError : public std::bad_function_call {
public:
    NoEntryError(const std::string& name, bool called_as_op);
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A call made while the module was being loaded, from the constructor of a
// global object (a handle at namespace scope, say): the host registers its
// entries only after the module is loaded. The message names the entry.
class EarlyCallError : public std::bad_function_call {
public:
    explicit EarlyCallError(const std::string& name);
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The table's entry for `name`, inserted empty when missing. Before the host
// has registered anything, throws EarlyCallError and touches no table.
inline game_op& OpEntry(const std::string& name) {
    if (!Registered) throw EarlyCallError(name);
    return bridge_ops[name];
}

inline game_func& FuncEntry(const std::string& name) {
    if (!Registered) throw EarlyCallError(name);
    return bridge_funcs[name];
}

// Calls an entry found under `name`; an empty one throws NoEntryError.
inline std::any Invoke(const std::string& name, game_op& entry, std::vector<std::any> params) {
    if (!entry) throw NoEntryError(name, true);
    return entry(std::move(params));
}

inline void Invoke(const std::string& name, game_func& entry, std::vector<std::any> params) {
    if (!entry) throw NoEntryError(name, false);
    entry(std::move(params));
}

// Calls an entry by name, with the list passed on by value. Nothing is
// cached: every call hashes the name and looks it up afresh. Use these for
// entries that have no typed wrapper.
inline std::any Op(const std::string& name, std::vector<std::any> params) {
    return Invoke(name, OpEntry(name), std::move(params));
}

inline void Func(const std::string& name, std::vector<std::any> params) {
    Invoke(name, FuncEntry(name), std::move(params));
}

}  // namespace Game::Bridge
