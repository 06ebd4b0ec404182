// State shared by the window, input, cursor and text parts of the layer.
// One process, one window: a single global object holds it all.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "raylib.h"

namespace rlcore {

inline constexpr int MaxKeys = 512;
inline constexpr int MaxMouseButtons = 8;
inline constexpr int MaxQueue = 16;  // keys / characters remembered per frame
inline constexpr int FpsHistory = 30;

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool ready = false;
    bool shouldClose = false;
    bool drawing = false;  // between BeginDrawing and EndDrawing: 2D drawing shows
    unsigned int flags = 0;
    int width = 0;   // window size in screen coordinates
    int height = 0;
    std::string error;  // why the window is not usable; empty when it is
};

// A press and its release can both arrive within one poll (a tap shorter
// than a frame). Comparing states only at polls would never see such a key
// down, so its release is held back to the next poll: the tap reads as
// pressed and down in one frame and as released in the next.
struct KeyboardState {
    std::array<uint8_t, MaxKeys> current{};
    std::array<uint8_t, MaxKeys> previous{};
    std::array<uint8_t, MaxKeys> repeat{};  // an OS key-repeat arrived this frame
    std::array<uint8_t, MaxKeys> downThisPoll{};     // a press arrived during this poll
    std::array<uint8_t, MaxKeys> releaseNextPoll{};  // a tap's release, held back
    std::array<int, MaxQueue> keyQueue{};
    int keyCount = 0;
    std::array<int, MaxQueue> charQueue{};
    int charCount = 0;
    int exitKey = KEY_ESCAPE;
};

struct MouseState {
    std::array<uint8_t, MaxMouseButtons> current{};
    std::array<uint8_t, MaxMouseButtons> previous{};
    // Quick clicks, as for keys.
    std::array<uint8_t, MaxMouseButtons> downThisPoll{};
    std::array<uint8_t, MaxMouseButtons> releaseNextPoll{};
    Vector2 position{0.0f, 0.0f};  // window pixels; virtual while relative
    Vector2 previousPosition{0.0f, 0.0f};
    Vector2 relativeDelta{0.0f, 0.0f};  // sum of xrel/yrel this frame (relative mode)
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
    Vector2 wheel{0.0f, 0.0f};
    bool relative = false;
    bool hidden = false;
    // A warp makes the server report a motion to the warp target; motion up
    // to that event is stale and is dropped during the next poll.
    bool warpPending = false;
    int warpX = 0;
    int warpY = 0;
    int cursorShape = MOUSE_CURSOR_DEFAULT;
    std::array<SDL_Cursor*, 11> cursors{};
};

struct TimeState {
    using Clock = std::chrono::steady_clock;
    Clock::time_point base = Clock::now();
    double previous = 0.0;  // GetTime() at the end of the last frame
    double frame = 0.0;     // seconds of the last full frame
    double clock = 0.0;     // the frame clock: the frames' seconds summed (GetFrameClock)
    double target = 0.0;    // seconds per frame wanted, 0 = uncapped
    int targetFps = 0;      // what SetTargetFPS was given, 0 = uncapped
    double fixed = 0.0;     // what GetFrameTime reports when > 0
    double lastSample = 0.0;
    std::array<double, FpsHistory> history{};
    int historyIndex = 0;
    int samples = 0;   // filled entries of history
    double sum = 0.0;  // of the filled entries
};

struct Core {
    WindowState window;
    KeyboardState keyboard;
    MouseState mouse;
    TimeState time;
};

Core& State();

// Maps an SDL scancode to the layer's key numbering (0 when it has none).
int KeyFromScancode(SDL_Scancode scancode);

// Applies one SDL event to the input and window state.
void HandleEvent(const SDL_Event& event);

// Releases the text renderer's GL objects (needs the context current).
void ShutdownText();

// Releases the fonts' glyph atlases (needs the context current); the fonts
// stay loaded and would rebuild their atlases in another window.
void ShutdownFonts();

// Releases cached system cursors.
void ShutdownCursors();

// The input tape (input_tape.h) at its moments: the end of InitWindow, the
// start of BeginDrawing, and EndDrawing after the input step and the
// frame's timing.
void TapeWindowOpened();
void TapeFrameBegins();
void TapeFrameEnded();
// Whether a replay feeds the input now (device input events are dropped),
// and whether its frame has the pointer over the window.
bool TapeReplaying();
bool TapeOnScreen();

// From now on, the window destroyed by another client (a window manager's
// kill, `xdotool windowclose`) reads as a close request instead of ending
// the process in the X library's default error handler.
void WatchForDestruction(SDL_Window* window);
// After the window is destroyed, before the video subsystem shuts down.
void StopWatchingForDestruction();

}  // namespace rlcore
