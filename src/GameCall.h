#pragma once

#include <string>

#include "Global.h"

// Runs one of the module's exports (init or tick). An exception escaping the
// module ends the process through Crash, naming the error, instead of
// terminating without a word.
void CallGame(void (*entry)());

// Loads the module file, as LoadLibraryA does. The module's global objects
// are constructed inside the dynamic loader, whose frames an exception
// cannot cross: one escaping a constructor (a bridge call made before the
// host registered its entries, say) ends in std::terminate rather than in a
// catch around the load. For the time of the load a terminate handler
// reports it through Crash, after printing the loader's error number as
// every load does.
HMODULE LoadGameLibrary(const char* file);
