/*
 * Multiplies the number of physical pages by the page size, widening both to 64 bits first.
 */
#include "SystemMemory.h"

#include <unistd.h>

namespace Os {

std::uint64_t PhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace Os
