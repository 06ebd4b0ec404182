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

constinit bool Game::Bridge::Registered = false;

// Insert or replace; the replaced callable is released here.
GAME_EXPORT void define_func(std::string name, game_func entry) {
    Game::Bridge::Registered = true;
    bridge_funcs[std::move(name)] = std::move(entry);
}

GAME_EXPORT void define_op(std::string name, game_op entry) {
    Game::Bridge::Registered = true;
    bridge_ops[std::move(name)] = std::move(entry);
}

// Asks the host for the bridge entries beside the 95 (2D drawing, and what
// later features add): a module built with this client knows their typed
// wrappers. The host only looks for this export, it never calls it; a module
// without it (an older build) is given the 95 alone.
GAME_EXPORT void extra_entries() {}

namespace Game::Bridge {

namespace {

// Whether the other table holds a callable entry under `name`; looks without
// inserting.
template <class Table>
bool Holds(const Table& table, const std::string& name) {
    auto found = table.find(name);
    return found != table.end() && static_cast<bool>(found->second);
}

std::string NoEntryMessage(const std::string& name, bool called_as_op) {
    std::string message = "no bridge entry named \"" + name + "\"";
    if (called_as_op && Holds(bridge_funcs, name))
        return message + " among the entries with a result; it has none: call it with Game::Bridge::Func";
    if (!called_as_op && Holds(bridge_ops, name))
        return message + " among the entries without a result; it has one: call it with Game::Bridge::Op";
    return message;
}

}  // namespace

NoEntryError::NoEntryError(const std::string& name, bool called_as_op)
    : message_(NoEntryMessage(name, called_as_op)) {}

EarlyCallError::EarlyCallError(const std::string& name)
    : message_("bridge entry \"" + name +
               "\" called while the module was being loaded, before the host registered its entries; "
               "a global object must not call the host: make it in init() instead") {}

}  // namespace Game::Bridge
