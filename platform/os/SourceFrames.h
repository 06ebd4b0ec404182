// Names a loaded module's code by function, source file and line, from the
// module's own debug information (read with elfutils' libdw).
#pragma once

#include <string>
#include <vector>

#include "Windows.h"

namespace SourceFrames {

struct Frame {
    std::string function;  // demangled; empty when the module does not say
    std::string file;      // empty when the module has no debug information
    int line = 0;
};

// The frames of `stack` (return addresses, innermost first) that lie in
// `module`, in their order. A call the compiler inlined is a frame of its
// own, at the line it was called from.
std::vector<Frame> InModule(Windows::HMODULE module, const std::vector<void*>& stack);

}  // namespace SourceFrames
