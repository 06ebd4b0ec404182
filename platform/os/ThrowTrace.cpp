#include "ThrowTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeinfo>

namespace {

struct Thrown {
    void* object = nullptr;  // the exception object, as the runtime allocated it
    const std::type_info* type = nullptr;
    int depth = 0;
    std::array<void*, 48> stack{};
};

// The last throws of this thread. The one that escapes is mostly the last,
// but code may throw and catch others (in destructors run while unwinding,
// or before a rethrow) after it. Fixed storage: a throw allocates nothing.
constexpr std::size_t Kept = 8;
thread_local std::array<Thrown, Kept> Recent;
thread_local std::size_t Count = 0;

using ThrowFunction = void (*)(void*, std::type_info*, void (*)(void*));

ThrowFunction RuntimeThrow() {
    static const auto runtime = reinterpret_cast<ThrowFunction>(dlsym(RTLD_NEXT, "__cxa_throw"));
    return runtime;
}

// The first backtrace loads the unwinder's library; done at start-up, not
// inside a throw (nor in a copy of the process made by fork).
const bool Primed = [] {
    void* frame = nullptr;
    backtrace(&frame, 1);
    return RuntimeThrow() != nullptr;
}();

// The thrown object an exception_ptr refers to: libstdc++'s exception_ptr
// is that one pointer, a layout its stable ABI keeps.
void* ObjectOf(const std::exception_ptr& error) {
    static_assert(sizeof(std::exception_ptr) == sizeof(void*));
    void* object = nullptr;
    std::memcpy(&object, static_cast<const void*>(&error), sizeof object);
    return object;
}

}  // namespace

// Every throw of the process comes here: the program's own, and, since the
// program's definition comes first in the loader's search, the standard
// library's and every loaded module's.
extern "C" void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
    Thrown& slot = Recent[Count++ % Kept];
    slot.object = object;
    slot.type = type;
    slot.depth = backtrace(slot.stack.data(), static_cast<int>(slot.stack.size()));
    ThrowFunction runtime = RuntimeThrow();
    if (runtime == nullptr) std::abort();
    runtime(object, type, destroy);
    std::abort();  // the runtime's throw does not return
}

namespace ThrowTrace {

std::vector<void*> OfCurrentException() {
    (void)Primed;
    void* object = ObjectOf(std::current_exception());
    if (object == nullptr) return {};
    // Newest first: an address reused by a later exception names the later one.
    for (std::size_t back = 1; back <= Kept && back <= Count; ++back) {
        const Thrown& thrown = Recent[(Count - back) % Kept];
        if (thrown.object != object) continue;
        const std::type_info* type = abi::__cxa_current_exception_type();
        if (type == nullptr || thrown.type == nullptr || *thrown.type != *type) return {};
        return std::vector<void*>(thrown.stack.begin() + 1, thrown.stack.begin() + thrown.depth);
    }
    return {};
}

}  // namespace ThrowTrace
