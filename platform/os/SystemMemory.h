// How much memory the machine has, for bounds on what a module may ask for.
#pragma once

#include <cstdint>

namespace Os {

// The machine's physical memory in bytes; 0 when it cannot be told.
std::uint64_t PhysicalMemory();

}  // namespace Os
