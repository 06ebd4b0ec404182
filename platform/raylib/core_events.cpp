// The input step of a frame: roll current states into previous ones, apply
// the releases held back from the last poll, then apply every pending SDL
// event.
#include <SDL2/SDL.h>

#include <cstring>

#include "core_state.h"
#include "raylib.h"

namespace rlcore {
namespace {

void PushQueue(std::array<int, MaxQueue>& queue, int& count, int value) {
    if (count < MaxQueue) queue[count++] = value;
}

// A key or button going down or up. A release of something that went down
// during this same poll is held back to the next one, so the press shows; a
// press after it in the same poll cancels it (the key is down at the end).
template <std::size_t N>
void SetDown(std::array<uint8_t, N>& current, std::array<uint8_t, N>& downThisPoll,
             std::array<uint8_t, N>& releaseNextPoll, int code) {
    current[code] = 1;
    downThisPoll[code] = 1;
    releaseNextPoll[code] = 0;
}

template <std::size_t N>
void SetUp(std::array<uint8_t, N>& current, const std::array<uint8_t, N>& downThisPoll,
           std::array<uint8_t, N>& releaseNextPoll, int code) {
    if (downThisPoll[code])
        releaseNextPoll[code] = 1;
    else
        current[code] = 0;
}

// Rolls the frame over: what was current becomes previous, then the
// releases held back last time take effect.
template <std::size_t N>
void Roll(std::array<uint8_t, N>& current, std::array<uint8_t, N>& previous, std::array<uint8_t, N>& downThisPoll,
          std::array<uint8_t, N>& releaseNextPoll) {
    previous = current;
    for (std::size_t i = 0; i < N; ++i)
        if (releaseNextPoll[i]) current[i] = 0;
    releaseNextPoll.fill(0);
    downThisPoll.fill(0);
}

void OnKey(const SDL_KeyboardEvent& key, bool down) {
    auto& kb = State().keyboard;
    int code = KeyFromScancode(key.keysym.scancode);
    if (code <= 0 || code >= MaxKeys) return;
    if (!down) {
        SetUp(kb.current, kb.downThisPoll, kb.releaseNextPoll, code);
        return;
    }
    if (key.repeat) {
        kb.current[code] = 1;
        kb.repeat[code] = 1;
        return;
    }
    SetDown(kb.current, kb.downThisPoll, kb.releaseNextPoll, code);
    PushQueue(kb.keyQueue, kb.keyCount, code);
    if (kb.exitKey != KEY_NULL && code == kb.exitKey) State().window.shouldClose = true;
}

void OnText(const char* text) {
    auto& kb = State().keyboard;
    // Native-endian UTF-32, zero-terminated because the terminator is converted too.
    char* wide = SDL_iconv_string("UTF-32LE", "UTF-8", text, std::strlen(text) + 1);
    if (!wide) return;
    const auto* codes = reinterpret_cast<const Uint32*>(wide);
    for (; *codes != 0; ++codes) PushQueue(kb.charQueue, kb.charCount, static_cast<int>(*codes));
    SDL_free(wide);
}

// SDL: 1 left, 2 middle, 3 right, 4 X1, 5 X2. Layer: left 0, right 1, middle 2, side 3, extra 4.
int ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MOUSE_BUTTON_LEFT;
        case SDL_BUTTON_RIGHT: return MOUSE_BUTTON_RIGHT;
        case SDL_BUTTON_MIDDLE: return MOUSE_BUTTON_MIDDLE;
        case SDL_BUTTON_X1: return MOUSE_BUTTON_SIDE;
        case SDL_BUTTON_X2: return MOUSE_BUTTON_EXTRA;
        default: return -1;
    }
}

void OnMotion(const SDL_MouseMotionEvent& motion) {
    auto& m = State().mouse;
    if (m.relative) {
        // Locked pointer: only relative travel is real; the position is virtual.
        m.relativeDelta.x += static_cast<float>(motion.xrel);
        m.relativeDelta.y += static_cast<float>(motion.yrel);
        m.position.x += static_cast<float>(motion.xrel);
        m.position.y += static_cast<float>(motion.yrel);
        return;
    }
    if (m.warpPending) {
        // Motion queued before the warp is stale; the warp's own event ends it.
        if (motion.x == m.warpX && motion.y == m.warpY) m.warpPending = false;
        return;
    }
    m.position = {static_cast<float>(motion.x), static_cast<float>(motion.y)};
}

void OnWheel(const SDL_MouseWheelEvent& wheel) {
    float sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    auto& m = State().mouse;
    m.wheel.x += sign * wheel.preciseX;
    m.wheel.y += sign * wheel.preciseY;
}

void OnWindow(const SDL_WindowEvent& window) {
    auto& w = State().window;
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            w.shouldClose = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            w.width = window.data1;
            w.height = window.data2;
            break;
        default:
            break;
    }
}

}  // namespace

void HandleEvent(const SDL_Event& event) {
    auto& m = State().mouse;
    // A replay feeds the input: of the devices' events only a close request counts.
    if (TapeReplaying() && event.type != SDL_QUIT &&
        !(event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
        return;
    switch (event.type) {
        case SDL_QUIT:
            State().window.shouldClose = true;
            break;
        case SDL_WINDOWEVENT:
            OnWindow(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            OnText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = ButtonFromSdl(event.button.button);
            if (button < 0) break;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                SetDown(m.current, m.downThisPoll, m.releaseNextPoll, button);
            else
                SetUp(m.current, m.downThisPoll, m.releaseNextPoll, button);
            break;
        }
        case SDL_MOUSEMOTION:
            OnMotion(event.motion);
            break;
        case SDL_MOUSEWHEEL:
            OnWheel(event.wheel);
            break;
        default:
            break;
    }
}

}  // namespace rlcore

void PollInputEvents(void) {
    auto& kb = rlcore::State().keyboard;
    rlcore::Roll(kb.current, kb.previous, kb.downThisPoll, kb.releaseNextPoll);
    kb.repeat.fill(0);
    kb.keyCount = 0;
    kb.charCount = 0;

    auto& m = rlcore::State().mouse;
    rlcore::Roll(m.current, m.previous, m.downThisPoll, m.releaseNextPoll);
    m.previousPosition = m.position;
    m.relativeDelta = {0.0f, 0.0f};
    m.wheel = {0.0f, 0.0f};

    // Events can be queued (and tested) without a window once the event
    // subsystem is up; before that there is nothing to read.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) rlcore::HandleEvent(event);
    }
    // A warp whose event never came (the pointer was already there) must
    // not swallow later motion.
    m.warpPending = false;
}
