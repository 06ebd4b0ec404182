// Cursor visibility, pointer lock and cursor shapes.
#include <SDL2/SDL.h>

#include "core_state.h"
#include "raylib.h"

using rlcore::State;

namespace {

// Shapes without a case of their own, the default one included, get the arrow.
SDL_SystemCursor SystemCursorFor(int shape) {
    switch (shape) {
        case MOUSE_CURSOR_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
        case MOUSE_CURSOR_CROSSHAIR: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case MOUSE_CURSOR_POINTING_HAND: return SDL_SYSTEM_CURSOR_HAND;
        case MOUSE_CURSOR_RESIZE_EW: return SDL_SYSTEM_CURSOR_SIZEWE;
        case MOUSE_CURSOR_RESIZE_NS: return SDL_SYSTEM_CURSOR_SIZENS;
        case MOUSE_CURSOR_RESIZE_NWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
        case MOUSE_CURSOR_RESIZE_NESW: return SDL_SYSTEM_CURSOR_SIZENESW;
        case MOUSE_CURSOR_RESIZE_ALL: return SDL_SYSTEM_CURSOR_SIZEALL;
        case MOUSE_CURSOR_NOT_ALLOWED: return SDL_SYSTEM_CURSOR_NO;
        default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// Integer division: an 801-wide window gives x = 400. SetMousePosition also sets the previous
// position, so the jump adds nothing to GetMouseDelta.
void CenterPointer() { SetMousePosition(GetScreenWidth() / 2, GetScreenHeight() / 2); }

}  // namespace

namespace rlcore {

void ShutdownCursors() {
    for (SDL_Cursor*& cursor : State().mouse.cursors) {
        if (cursor) SDL_FreeCursor(cursor);
        // The loop variable refers to the slot itself, so clearing it makes SetMouseCursor create
        // the shape afresh in a later window.
        cursor = nullptr;
    }
}

}  // namespace rlcore

void ShowCursor(void) {
    if (State().window.ready) SDL_ShowCursor(SDL_ENABLE);
    State().mouse.hidden = false;
}

void HideCursor(void) {
    if (State().window.ready) SDL_ShowCursor(SDL_DISABLE);
    State().mouse.hidden = true;
}

bool IsCursorHidden(void) { return State().mouse.hidden; }

void EnableCursor(void) {
    auto& m = State().mouse;
    if (State().window.ready) SDL_SetRelativeMouseMode(SDL_FALSE);
    // Must come before CenterPointer: SetMousePosition skips the warp while the mouse is relative.
    m.relative = false;
    m.relativeDelta = {0.0f, 0.0f};
    CenterPointer();
    ShowCursor();
}

// Relative mode hides the pointer and locks it to the window; motion keeps
// arriving as unbounded relative travel, which mouse-look reads.
void DisableCursor(void) {
    auto& m = State().mouse;
    // Runs while `relative` may still be false, since the pointer is only warped then.
    CenterPointer();
    // A replay leaves the real pointer free.
    if (State().window.ready && !rlcore::TapeReplaying()) SDL_SetRelativeMouseMode(SDL_TRUE);
    m.relative = true;
    // OnMotion takes its relative branch first and would never match the warp's event.
    m.warpPending = false;
    m.relativeDelta = {0.0f, 0.0f};
    m.hidden = true;
}

bool IsCursorOnScreen(void) {
    if (rlcore::TapeReplaying()) return rlcore::TapeOnScreen();
    const auto& w = State().window;
    // Without the `ready` test, no window and no focus would compare equal as two nulls and read
    // as on screen.
    return w.ready && SDL_GetMouseFocus() == w.window;
}

void SetMouseCursor(int cursor) {
    auto& m = State().mouse;
    if (cursor < 0 || cursor >= static_cast<int>(m.cursors.size())) return;
    m.cursorShape = cursor;
    if (!State().window.ready) return;
    // A reference into the cache: each shape is created on first use and kept until
    // ShutdownCursors. A failed creation leaves null, so the pointer keeps its shape and the next
    // call tries again.
    SDL_Cursor*& cached = m.cursors[cursor];
    if (!cached) cached = SDL_CreateSystemCursor(SystemCursorFor(cursor));
    if (cached) SDL_SetCursor(cached);
}
