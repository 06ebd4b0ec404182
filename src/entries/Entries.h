// The handlers behind the bridge entries, one family per file (EntryTable.h
// says which). Each takes the argument list by value, captures nothing and
// works on global state only; World::RegisterEntries registers them under
// their entry names.
#pragma once

#include <any>
#include <vector>

#include "EntryTable.h"

namespace World::Entries {

using Params = std::vector<std::any>;

#define VOSTREL_DECLARE_OP(name, handler, args, result) std::any handler(Params params);
#define VOSTREL_DECLARE_FUNC(name, handler, args) void handler(Params params);
VOSTREL_ALL_BRIDGE_ENTRIES(VOSTREL_DECLARE_OP, VOSTREL_DECLARE_FUNC)
#undef VOSTREL_DECLARE_OP
#undef VOSTREL_DECLARE_FUNC

}  // namespace World::Entries
