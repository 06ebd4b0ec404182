// Loading a build of the game module and binding its exports to the host's
// globals: the one way in, for the build loaded at start-up and for every
// new build the developers' host loads later.
#pragma once

#include <string>

#include "Global.h"

// Which load this is: the first one prints the loader's number on standard
// output (once, whatever happens); a later one prints nothing there.
enum class LoadKind { First, Reload };

// Loads the module file, as LoadLibraryA does. The module's global objects
// are constructed inside the dynamic loader: an exception escaping a
// constructor (a bridge call made before the host registered its entries,
// say) leaves the loader half-way through the load, with its lock held, and
// the process cannot go on; nothing catches it, and it ends in
// std::terminate. For the time of the load a terminate handler reports it
// through Crash as "Unhandled error while loading the game module: " and its
// text, after the loader's number on a first load.
HMODULE LoadGameLibrary(const char* file, LoadKind kind);

// Loads the module file in a short-lived copy of this process, where its
// global objects are built and nothing of it reaches the running host.
// Empty when they were built without error (or when the loader refuses the
// file, which the real load then reports, or when no copy could be made);
// else one line saying what went wrong.
std::string TrialLoadProblem(const char* file);

// The loader's account of its last failure on `file`, without the file's
// name in front.
std::string LoaderReason(const std::string& file);

// A module's exports, looked up by their plain names; null where absent.
struct GameExports {
    game_init_func init = nullptr;
    game_tick_func tick = nullptr;
    game_def_func_func define_func = nullptr;
    game_def_op_func define_op = nullptr;
    void (*reload)() = nullptr;  // optional: what a new build runs once it is registered
};
GameExports FindGameExports(HMODULE module);
// The first of the four required exports the module lacks, in the order
// start-up checks them; nullptr when it has them all.
const char* MissingExport(const GameExports& exports);
// Makes `module` the running build: gamelib and the four bindings.
void BindGame(HMODULE module, const GameExports& exports);
