// World::Initialize: "Null" and "Root", then every bridge entry registered
// into the game module in the order of EntryTable.h: the 95, then, for a
// module that asks, the entries beside them. The order and the kinds are part
// of the module contract: entries with a result go through define_op, the
// others through define_func.
#include "World.h"

#include "EntryErrors.h"
#include "Global.h"
#include "Instance.h"
#include "Params.h"
#include "entries/Entries.h"

namespace World {

namespace {

using namespace Entries;

using OpHandler = std::any (*)(Params);
using FuncHandler = void (*)(Params);

struct Registration {
    const char* name;
    OpHandler op;      // set for entries with a result
    FuncHandler func;  // set for entries without
    std::size_t args;  // positions every call must supply
};

constexpr Registration Op(const char* name, OpHandler handler, std::size_t args) {
    return {name, handler, nullptr, args};
}
constexpr Registration Func(const char* name, FuncHandler handler, std::size_t args) {
    return {name, nullptr, handler, args};
}

// The rows of EntryTable.h, each with its handler and the positions every
// call must supply.
#define VOSTREL_REGISTER_OP(name, handler, args, result) Op(name, handler, BridgeTable::Required(args)),
#define VOSTREL_REGISTER_FUNC(name, handler, args) Func(name, handler, BridgeTable::Required(args)),
constexpr Registration Table[] = {VOSTREL_BRIDGE_ENTRIES(VOSTREL_REGISTER_OP, VOSTREL_REGISTER_FUNC)};
constexpr Registration ExtraTable[] = {VOSTREL_BRIDGE_EXTRA_ENTRIES(VOSTREL_REGISTER_OP, VOSTREL_REGISTER_FUNC)};
#undef VOSTREL_REGISTER_OP
#undef VOSTREL_REGISTER_FUNC

static_assert(std::size(Table) == 95);

// What the module receives: the handler behind a check of the list's length,
// and a catch that puts the entry's name in front of whatever the handler
// raises for its arguments, so an error out of a tick that makes a thousand
// calls says which one failed. The check is one comparison and the catch
// costs nothing until something is thrown. Each wrapper refers to its table
// row, which lives as long as the host.
game_op WrappedOp(const Registration& entry) {
    return [&entry](std::vector<std::any> params) -> std::any {
        try {
            NeedArgs(params, entry.args);
            return entry.op(std::move(params));
        } catch (...) {
            RethrowNamed(entry.name);
        }
    };
}

game_func WrappedFunc(const Registration& entry) {
    return [&entry](std::vector<std::any> params) {
        try {
            NeedArgs(params, entry.args);
            entry.func(std::move(params));
        } catch (...) {
            RethrowNamed(entry.name);
        }
    };
}

template <std::size_t N>
void Register(const Registration (&table)[N]) {
    for (const Registration& entry : table) {
        if (entry.op != nullptr)
            game_def_op(std::string(entry.name), WrappedOp(entry));
        else
            game_def_func(std::string(entry.name), WrappedFunc(entry));
    }
}

// A module asks for the entries beside the 95 by exporting `extra_entries`;
// the client library defines it, so every module built with the client API
// asks without its author doing anything. A module that does not (an older
// build, an endpoint written by hand) sees exactly the 95, as before. The
// export is looked up, never called: its presence is the whole request.
bool ModuleAsksForExtraEntries() {
    return gamelib != nullptr && GetProcAddress(gamelib, "extra_entries") != nullptr;
}

}  // namespace

void RegisterEntries() {
    Register(Table);
    if (ModuleAsksForExtraEntries()) RegisterExtraEntries();
}

void RegisterExtraEntries() { Register(ExtraTable); }

void Initialize() {
    Instance NullInstance("Null", 0);
    Instance RootInstance("Root", 0);
    RegisterEntries();
}

}  // namespace World
