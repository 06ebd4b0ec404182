// Keyboard and mouse queries over the state the event step keeps.
#include <SDL2/SDL.h>

#include <climits>
#include <cmath>

#include "core_state.h"
#include "raylib.h"

using rlcore::State;

namespace {

// Code 0 is KEY_NULL, which KeyFromScancode returns for an unmapped key, so it is refused. The
// queries below test this first, and && then keeps a bad code from indexing the state arrays.
bool ValidKey(int key) { return key > 0 && key < rlcore::MaxKeys; }
bool ValidButton(int button) { return button >= 0 && button < rlcore::MaxMouseButtons; }

// Returns the oldest entry and shifts the rest down: {65, 66} with count 2 gives 65 and leaves
// {66, 0} with count 1. An empty queue gives 0, which cannot be mistaken for an entry because
// OnKey and OnText never queue 0. PollInputEvents resets the counts, so entries left unread are
// lost at the next poll.
int PopFront(std::array<int, rlcore::MaxQueue>& queue, int& count) {
    if (count <= 0) return 0;
    int value = queue[0];
    for (int i = 1; i < count; ++i) queue[i - 1] = queue[i];
    queue[--count] = 0;
    return value;
}

}  // namespace

bool IsKeyPressed(int key) {
    const auto& kb = State().keyboard;
    // Holds from the poll that saw the press until the next one, when Roll copies current into
    // previous.
    return ValidKey(key) && kb.current[key] && !kb.previous[key];
}

bool IsKeyPressedRepeat(int key) { return ValidKey(key) && State().keyboard.repeat[key]; }

bool IsKeyDown(int key) { return ValidKey(key) && State().keyboard.current[key]; }

bool IsKeyReleased(int key) {
    const auto& kb = State().keyboard;
    return ValidKey(key) && !kb.current[key] && kb.previous[key];
}

// Not the exact opposite of IsKeyDown: an out-of-range key reads false from both.
bool IsKeyUp(int key) { return ValidKey(key) && !State().keyboard.current[key]; }

int GetKeyPressed(void) {
    auto& kb = State().keyboard;
    return PopFront(kb.keyQueue, kb.keyCount);
}

int GetCharPressed(void) {
    auto& kb = State().keyboard;
    return PopFront(kb.charQueue, kb.charCount);
}

// OnKey compares this when a press arrives, so a change affects later presses only. KEY_NULL turns
// the exit key off.
void SetExitKey(int key) { State().keyboard.exitKey = key; }

bool IsMouseButtonPressed(int button) {
    const auto& m = State().mouse;
    return ValidButton(button) && m.current[button] && !m.previous[button];
}

bool IsMouseButtonDown(int button) { return ValidButton(button) && State().mouse.current[button]; }

bool IsMouseButtonReleased(int button) {
    const auto& m = State().mouse;
    return ValidButton(button) && !m.current[button] && m.previous[button];
}

bool IsMouseButtonUp(int button) { return ValidButton(button) && !State().mouse.current[button]; }

Vector2 GetMousePosition(void) {
    const auto& m = State().mouse;
    // The offset is added before scaling: x 100 with offset -20 and scale 2 reads 160.
    return {(m.position.x + m.offset.x) * m.scale.x, (m.position.y + m.offset.y) * m.scale.y};
}

// An offset or scale can carry the position past int's range, where the plain
// conversion is undefined: saturate instead (NaN reads 0).
static int MouseCoordinate(float v) {
    if (std::isnan(v)) return 0;
    // The bound is 2^31, which a float holds exactly; INT_MAX itself would round up to it, hence
    // >= and not >.
    return v >= 2147483648.0f ? INT_MAX : v <= -2147483648.0f ? INT_MIN : static_cast<int>(v);
}

int GetMouseX(void) { return MouseCoordinate(GetMousePosition().x); }
int GetMouseY(void) { return MouseCoordinate(GetMousePosition().y); }

Vector2 GetMouseDelta(void) {
    const auto& m = State().mouse;
    // While locked, the travel summed by OnMotion is used, so a SetMousePosition call, which
    // overwrites both positions, does not erase it. Neither result has the offset or scale
    // applied.
    if (m.relative) return m.relativeDelta;
    return {m.position.x - m.previousPosition.x, m.position.y - m.previousPosition.y};
}

void SetMousePosition(int x, int y) {
    auto& m = State().mouse;
    m.position = {static_cast<float>(x), static_cast<float>(y)};
    m.previousPosition = m.position;
    const auto& w = State().window;
    // A locked pointer is not moved: SDL would turn the warp into relative
    // travel, and the game would read its own reset as mouse movement. In a
    // replay the pointer is the recorded one.
    if (!w.ready || m.relative || rlcore::TapeReplaying()) return;
    SDL_WarpMouseInWindow(w.window, x, y);
    m.warpPending = true;
    m.warpX = x;
    m.warpY = y;
}

void SetMouseOffset(int offsetX, int offsetY) {
    State().mouse.offset = {static_cast<float>(offsetX), static_cast<float>(offsetY)};
}

void SetMouseScale(float scaleX, float scaleY) { State().mouse.scale = {scaleX, scaleY}; }

float GetMouseWheelMove(void) {
    Vector2 wheel = State().mouse.wheel;
    // The axis with the larger magnitude wins and keeps its sign: (-2, 1) gives -2. A tie goes to
    // y, so (1, -1) gives -1.
    return std::fabs(wheel.x) > std::fabs(wheel.y) ? wheel.x : wheel.y;
}

Vector2 GetMouseWheelMoveV(void) { return State().mouse.wheel; }
