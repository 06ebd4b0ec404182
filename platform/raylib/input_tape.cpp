// Recording and replaying the input state: a frame is taken from the state
// after the input step and the frame's timing, and put back in the same
// place, so every query reads a replayed frame as it read the live one.
#include "input_tape.h"

#include <cstring>
#include <utility>

#include "core_state.h"

namespace InputTape {
namespace {

// Apply and Capture index the layer's arrays with the tape's own constants, so a size that differs
// must stop the build. Eight buttons also just fill the frame's 8-bit mask.
static_assert(KeyCount == rlcore::MaxKeys && ButtonCount == rlcore::MaxMouseButtons &&
              QueueLength == rlcore::MaxQueue);

enum class Mode { Live, Recording, Replaying };

// Everything the tape remembers sits in this one struct, so assigning a fresh Tape resets it all
// at once.
struct Tape {
    Mode mode = Mode::Live;
    std::function<void(const Frame&)> sink;
    std::function<bool(Frame&)> next;
    // Recording: the state the last input step left, handed out once the
    // next frame begins (a module reads it then).
    Frame pending;
    bool hasPending = false;
    bool onScreen = false;  // replaying: the frame's
};

// Built on first use and shared by the public calls and the rlcore hooks below.
Tape& TheTape() {
    static Tape tape;
    return tape;
}

// Stricter than float ==: 0.0 and -0.0 differ here, while a NaN equals a NaN of the same bits.
bool SameBits(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The inverse of Capture, except that onScreen goes to the tape, where TapeOnScreen reads it, and
// not into the core state.
void Apply(const Frame& frame) {
    auto& core = rlcore::State();
    auto& kb = core.keyboard;
    for (int key = 0; key < KeyCount; ++key) {
        kb.current[key] = frame.keys[key];
        kb.repeat[key] = frame.repeats[key];
    }
    kb.keyQueue = frame.keyQueue;
    kb.keyCount = frame.keyCount;
    kb.charQueue = frame.charQueue;
    kb.charCount = frame.charCount;
    auto& m = core.mouse;
    // Bit b is button b: a mask of 5 (binary 101) puts buttons 0 and 2 down and releases the rest.
    for (int button = 0; button < ButtonCount; ++button) m.current[button] = (frame.buttons >> button) & 1;
    m.position = frame.mouse;
    m.relativeDelta = frame.travel;
    m.wheel = frame.wheel;
    core.window.width = frame.width;
    core.window.height = frame.height;
    core.time.frame = frame.seconds;
    TheTape().onScreen = frame.onScreen;
}

// Replaying: the next frame, or the end of the run.
void Feed() {
    // Starts from defaults, so a field `next` leaves alone does not carry over from the frame
    // before. When `next` returns false the frame is dropped and the input state stays as it was.
    Frame frame;
    if (TheTape().next(frame)) {
        Apply(frame);
    } else {
        rlcore::State().window.shouldClose = true;
    }
}

}  // namespace

// The queues are compared whole, so entries past keyCount or charCount count too.
bool Frame::operator==(const Frame& other) const {
    return keys == other.keys && repeats == other.repeats && keyQueue == other.keyQueue &&
           keyCount == other.keyCount && charQueue == other.charQueue && charCount == other.charCount &&
           buttons == other.buttons && SameBits(mouse, other.mouse) && SameBits(travel, other.travel) &&
           SameBits(wheel, other.wheel) && width == other.width && height == other.height &&
           onScreen == other.onScreen && std::memcmp(&seconds, &other.seconds, sizeof seconds) == 0;
}

void Record(std::function<void(const Frame&)> sink) {
    // Drops an earlier tape first, with its callbacks and any pending frame, which is then never
    // handed out.
    Stop();
    TheTape().mode = Mode::Recording;
    TheTape().sink = std::move(sink);
}

void Replay(std::function<bool(Frame&)> next) {
    Stop();
    TheTape().mode = Mode::Replaying;
    TheTape().next = std::move(next);
}

void Stop() { TheTape() = Tape{}; }

bool Replaying() { return TheTape().mode == Mode::Replaying; }

Frame Capture() {
    const auto& core = rlcore::State();
    Frame frame;
    const auto& kb = core.keyboard;
    for (int key = 0; key < KeyCount; ++key) {
        if (kb.current[key]) frame.keys.set(key);
        if (kb.repeat[key]) frame.repeats.set(key);
    }
    frame.keyQueue = kb.keyQueue;
    frame.keyCount = kb.keyCount;
    frame.charQueue = kb.charQueue;
    frame.charCount = kb.charCount;
    const auto& m = core.mouse;
    for (int button = 0; button < ButtonCount; ++button)
        if (m.current[button]) frame.buttons |= static_cast<std::uint8_t>(1u << button);
    frame.mouse = m.position;
    frame.travel = m.relativeDelta;
    frame.wheel = m.wheel;
    frame.width = core.window.width;
    frame.height = core.window.height;
    frame.onScreen = IsCursorOnScreen();
    frame.seconds = core.time.frame;
    return frame;
}

}  // namespace InputTape

namespace rlcore {

using InputTape::TheTape;

void TapeWindowOpened() {
    switch (TheTape().mode) {
        // Handed out at once rather than kept pending, because init reads this state before any
        // frame begins.
        case InputTape::Mode::Recording: TheTape().sink(InputTape::Capture()); break;
        case InputTape::Mode::Replaying: InputTape::Feed(); break;
        case InputTape::Mode::Live: break;
    }
}

// With three frames, the sink gets the opening state, nothing at the first begin, then the states
// left by frames one and two: three in all. What frame three leaves stays pending.
void TapeFrameBegins() {
    auto& tape = TheTape();
    if (tape.mode != InputTape::Mode::Recording || !tape.hasPending) return;
    // Cleared so that a second begin without an end between them hands out nothing twice.
    tape.hasPending = false;
    tape.sink(tape.pending);
}

// Must run after the input step and the frame's timing: Capture reads their results, and Feed
// overwrites them.
void TapeFrameEnded() {
    auto& tape = TheTape();
    if (tape.mode == InputTape::Mode::Recording) {
        tape.pending = InputTape::Capture();
        tape.hasPending = true;
    } else if (tape.mode == InputTape::Mode::Replaying) {
        InputTape::Feed();
    }
}

bool TapeReplaying() { return InputTape::Replaying(); }

bool TapeOnScreen() { return TheTape().onScreen; }

}  // namespace rlcore
