// The layer's own, beside its usual calls: recording what a module reads
// from the window layer, frame by frame, and feeding it back. A frame holds
// the input state one input step leaves (keys, buttons, the queues of
// pressed keys and typed characters, the pointer, the wheel, the window's
// size, whether the pointer is over the window) and how long the frame
// before took. Fed back instead of the devices and the clock, a recorded
// run takes a module that reads nothing else through the same states
// again, and the frame clock (the FPS counter, timed shadow updates) runs
// as it ran.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>

#include "raylib.h"

namespace InputTape {

inline constexpr int KeyCount = 512;     // key codes 1 to 511
inline constexpr int ButtonCount = 8;    // mouse buttons 0 to 7
inline constexpr int QueueLength = 16;   // pressed keys, typed characters kept a frame

struct Frame {
    std::bitset<KeyCount> keys;     // held down
    std::bitset<KeyCount> repeats;  // the system repeated them during the frame
    std::array<int, QueueLength> keyQueue{};  // pressed during the frame, in order
    int keyCount = 0;
    std::array<int, QueueLength> charQueue{};  // typed during the frame, Unicode
    int charCount = 0;
    std::uint8_t buttons = 0;  // bit b: mouse button b held down
    Vector2 mouse{0.0f, 0.0f};   // the pointer, window pixels
    Vector2 travel{0.0f, 0.0f};  // its travel while held in the window (DisableCursor)
    Vector2 wheel{0.0f, 0.0f};
    int width = 0;   // the window, screen coordinates
    int height = 0;
    bool onScreen = false;  // the pointer over the window
    double seconds = 0.0;   // how long the frame before took; 0 at start-up

    // Floats compared bit for bit: what a replay must give back is exactly
    // what the module read.
    bool operator==(const Frame& other) const;
};

// From the next InitWindow on, hands `sink` every frame a module reads: the
// state InitWindow leaves (read by init and the first tick), then, as each
// later frame begins, the state the last frame's input step left. A run
// ending after N frames hands out N: the state its last input step leaves is
// read by no module code.
void Record(std::function<void(const Frame&)> sink);

// From the next InitWindow on, takes every frame from `next` instead of the
// devices and the clock: InitWindow the first, each EndDrawing the next.
// Input events from the devices are dropped (a close request still closes
// the window), and the pointer is neither moved nor held in the window. When
// `next` has no frame left (returns false) the window reads as asked to
// close. Pacing keeps the real clock.
void Replay(std::function<bool(Frame&)> next);

// Live input again: nothing recorded or fed any more.
void Stop();

bool Replaying();

// The layer's input state now, as a frame; `seconds` is the last frame's.
Frame Capture();

}  // namespace InputTape
