// Exceptions thrown at known lines, for the error report's test. Each throw
// carries a marker comment the test finds the line by. Built twice: with
// debug information and without.
#include <stdexcept>
#include <string>

#define SITE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Written after a call, so the call is no tail call and its caller keeps a
// frame.
volatile int After = 0;

// Kept out of line so it is a frame of its own, and whole: no clone for the
// constant argument, whose cold part GCC leaves without line information.
__attribute__((noipa)) void Explode(int depth) {
    if (depth > 0) throw std::runtime_error("boom");  // site: explode
}

// The compiler puts this one inside its caller.
inline void Check(int value) {
    if (value < 0) throw std::out_of_range("negative");  // site: check
}

}  // namespace

SITE_EXPORT void ThrowNested() {
    Explode(3);  // site: nested call
    After = 1;
}

SITE_EXPORT void ThrowInlined() {
    Check(-1);  // site: inlined call
    After = 1;
}

SITE_EXPORT void ThrowInt() {
    throw 42;  // site: int
}

// The standard library throws from its own code.
SITE_EXPORT int ParseNothing() {
    return std::stoi("");  // site: stoi
}

// The host throws, from a call the module made.
SITE_EXPORT void CallHost(void (*host)()) {
    host();  // site: host call
    After = 1;
}

// Another exception is thrown and caught after the first one, which is then
// thrown on: the report names the first one's throw.
SITE_EXPORT void RethrowAfterAnother() {
    try {
        throw std::logic_error("first");  // site: first
    } catch (...) {
        try {
            throw std::runtime_error("second");
        } catch (const std::runtime_error&) {
        }
        throw;
    }
}
