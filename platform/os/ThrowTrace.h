// Where exceptions were thrown. A program linking ThrowTrace.cpp (the
// developers' host) takes over the C++ runtime's throw: each throw notes the
// stack it came from before unwinding takes that stack away, and a catch
// block can then ask where the exception it holds was thrown. A backtrace
// taken in the catch block would show only the catching frames.
#pragma once

#include <vector>

namespace ThrowTrace {

// The return addresses of the stack the exception in flight was thrown from,
// innermost first, the throw itself left out. Empty outside a catch block,
// or when its throw was not seen (an exception made without a throw, or one
// of more throws on this thread than are kept since it).
std::vector<void*> OfCurrentException();

}  // namespace ThrowTrace
