// Window, GL context and frame pacing.
#include <epoxy/gl.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <thread>

#include "batch_2d.h"
#include "core_state.h"
#include "raylib.h"

namespace rlcore {

Core& State() {
    static Core core;
    return core;
}

}  // namespace rlcore

using rlcore::State;

namespace {

Uint32 WindowFlagsFor(unsigned int flags) {
    Uint32 sdl = SDL_WINDOW_OPENGL;
    if (flags & FLAG_WINDOW_HIGHDPI) sdl |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (flags & FLAG_WINDOW_RESIZABLE) sdl |= SDL_WINDOW_RESIZABLE;
    if (flags & FLAG_WINDOW_UNDECORATED) sdl |= SDL_WINDOW_BORDERLESS;
    if (flags & FLAG_FULLSCREEN_MODE) sdl |= SDL_WINDOW_FULLSCREEN;
    if (flags & FLAG_WINDOW_MAXIMIZED) sdl |= SDL_WINDOW_MAXIMIZED;
    if (flags & FLAG_WINDOW_MINIMIZED) sdl |= SDL_WINDOW_MINIMIZED;
    if (flags & FLAG_WINDOW_TOPMOST) sdl |= SDL_WINDOW_ALWAYS_ON_TOP;
    sdl |= (flags & FLAG_WINDOW_HIDDEN) ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    return sdl;
}

// An X server left without clients resets itself and drops connections
// that arrive meanwhile (e.g. right after a helper tool disconnected). SDL
// would then fall back to an invisible offscreen window, so when only an X
// display is named, insist on X11 and retry briefly.
bool StartVideo() {
    constexpr int Attempts = 40;
    bool onlyX11 = std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
                   !std::getenv("SDL_VIDEODRIVER");
    if (onlyX11) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
        if (!onlyX11) return false;
        SDL_Delay(50);
    }
    return false;
}

// Sleeps most of the wait and spins the last millisecond: sleep granularity
// alone would overshoot the target frame time.
void WaitSeconds(double seconds) {
    if (seconds <= 0.0) return;
    double end = GetTime() + seconds;
    if (seconds > 0.002) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds - 0.001));
    }
    while (GetTime() < end) {
    }
}

// Frame-time average over the last samples, taken at fixed steps of the
// frame clock so the counter reads steadily whatever the frame rate (and, in
// a replay, as it read in the recorded run).
void SampleFps(rlcore::TimeState& t) {
    constexpr double step = 0.5 / rlcore::FpsHistory;
    double now = t.clock;
    if (t.frame <= 0.0 || now - t.lastSample <= step) return;
    t.lastSample = now;
    t.historyIndex = (t.historyIndex + 1) % rlcore::FpsHistory;
    t.sum -= t.history[t.historyIndex];
    t.history[t.historyIndex] = t.frame;
    t.sum += t.frame;
    if (t.samples < rlcore::FpsHistory) ++t.samples;
}

// GL_VERSION of the current context.
std::string CurrentGlVersion() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version ? version : "of unknown version";
}

// When a 3.3 core context cannot be made: the version of a context made
// without any version or profile request, which is what the display offers;
// empty when not even that can be made.
std::string OfferedGlVersion(SDL_Window* window) {
    SDL_GL_ResetAttributes();
    SDL_GLContext probe = SDL_GL_CreateContext(window);
    if (!probe) return "";
    SDL_GL_MakeCurrent(window, probe);
    std::string version = CurrentGlVersion();
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(probe);
    return version;
}

}  // namespace

void SetConfigFlags(unsigned int flags) { State().window.flags = flags; }

void InitWindow(int width, int height, const char* title) {
    auto& w = State().window;
    if (w.ready) return;
    w.error.clear();
    if (!StartVideo()) {
        const char* display = std::getenv("DISPLAY");
        // Built step by step: GCC 12 at -O3 misreads the chained form as an
        // overlapping copy (-Wrestrict).
        std::string error = "no display could be reached (DISPLAY ";
        if (display) {
            error += '"';
            error += display;
            error += '"';
        } else {
            error += "not set";
        }
        error += "): ";
        error += SDL_GetError();
        w.error = std::move(error);
        return;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    if (w.flags & FLAG_MSAA_4X_HINT) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    }

    w.window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, width, height, WindowFlagsFor(w.flags));
    if (!w.window) {
        w.error = std::string("the window could not be created: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return;
    }
    w.context = SDL_GL_CreateContext(w.window);
    if (w.context) {
        SDL_GL_MakeCurrent(w.window, w.context);
        // SDL may hand out an older context than asked for; the renderer's
        // shaders need 3.3.
        if (epoxy_gl_version() < 33) {
            w.error = "OpenGL 3.3 core is needed; the context made is OpenGL " + CurrentGlVersion();
            SDL_GL_MakeCurrent(w.window, nullptr);
            SDL_GL_DeleteContext(w.context);
            w.context = nullptr;
        }
    } else {
        std::string reason = SDL_GetError();
        std::string offered = OfferedGlVersion(w.window);
        w.error = offered.empty()
                      ? "no OpenGL context could be made: " + reason
                      : "OpenGL 3.3 core is needed; the display offers OpenGL " + offered + " (" + reason + ")";
    }
    if (!w.context) {
        SDL_DestroyWindow(w.window);
        w.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return;
    }
    // Without vsync (e.g. a virtual X server) frames simply run uncapped.
    SDL_GL_SetSwapInterval((w.flags & FLAG_VSYNC_HINT) ? 1 : 0);

    SDL_GetWindowSize(w.window, &w.width, &w.height);
    rlcore::WatchForDestruction(w.window);
    w.ready = true;
    w.shouldClose = false;
    // With no display at all SDL falls back to a window nobody can see or
    // close. Keep its GL context (callers may still issue GL calls) but let
    // the frame loop end at once rather than run unseen forever.
    if (!std::getenv("SDL_VIDEODRIVER")) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            w.shouldClose = true;
            w.error = std::string("no display: SDL fell back to its \"") + driver +
                      "\" video driver, whose window nobody sees";
        }
    }

    auto& t = State().time;
    t.base = rlcore::TimeState::Clock::now();
    t.previous = 0.0;
    t.frame = 0.0;
    t.clock = 0.0;
    t.lastSample = 0.0;
    t.history.fill(0.0);
    t.sum = 0.0;
    t.samples = 0;

    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    auto& m = State().mouse;
    m.position = {static_cast<float>(mx), static_cast<float>(my)};
    m.previousPosition = m.position;

    glViewport(0, 0, GetRenderWidth(), GetRenderHeight());
    rlcore::TapeWindowOpened();
}

bool IsWindowReady(void) { return State().window.ready; }

void SetWindowIcon(Image image) {
    const auto& w = State().window;
    if (!w.ready || image.data == nullptr || image.format != PIXELFORMAT_UNCOMPRESSED_R8G8B8A8) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(image.data, image.width, image.height, 32,
                                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    // SDL copies the pixels into the window's property.
    SDL_SetWindowIcon(w.window, icon);
    SDL_FreeSurface(icon);
}

const char* GetWindowError(void) { return State().window.error.c_str(); }

// Without a window there is nothing to run: the loop ends at once.
bool WindowShouldClose(void) {
    const auto& w = State().window;
    return w.ready ? w.shouldClose : true;
}

void CloseWindow(void) {
    auto& w = State().window;
    if (!w.ready) return;
    rlcore::FlushBatch();
    rlcore::ShutdownBatch();
    rlcore::ShutdownFonts();
    rlcore::ShutdownText();
    rlcore::ShutdownCursors();
    if (State().mouse.relative) SDL_SetRelativeMouseMode(SDL_FALSE);
    State().mouse.relative = false;
    SDL_GL_MakeCurrent(w.window, nullptr);
    SDL_GL_DeleteContext(w.context);
    SDL_DestroyWindow(w.window);
    rlcore::StopWatchingForDestruction();
    w.context = nullptr;
    w.window = nullptr;
    w.ready = false;
    w.width = w.height = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int GetScreenWidth(void) { return State().window.width; }
int GetScreenHeight(void) { return State().window.height; }

namespace {

// The GL drawable in pixels (larger than the window on a high-DPI screen);
// 0 x 0 without a window.
SDL_Point DrawableSize() {
    SDL_Point size{0, 0};
    if (SDL_Window* window = State().window.window) SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

}  // namespace

int GetRenderWidth(void) { return DrawableSize().x; }
int GetRenderHeight(void) { return DrawableSize().y; }

void ClearBackground(Color color) {
    if (!State().window.ready) return;
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BeginDrawing(void) {
    rlcore::TapeFrameBegins();
    State().window.drawing = State().window.ready;
}

void EndDrawing(void) {
    auto& w = State().window;
    rlcore::FlushBatch();
    w.drawing = false;
    if (w.ready) SDL_GL_SwapWindow(w.window);
    PollInputEvents();

    auto& t = State().time;
    double now = GetTime();
    double frame = now - t.previous;
    if (t.target > 0.0 && frame < t.target) {
        WaitSeconds(t.target - frame);
        now = GetTime();
        frame = now - t.previous;
    }
    t.previous = now;
    t.frame = frame;
    rlcore::TapeFrameEnded();
    t.clock += t.frame;
    SampleFps(t);
}

void SetTargetFPS(int fps) {
    State().time.target = fps > 0 ? 1.0 / fps : 0.0;
    State().time.targetFps = fps > 0 ? fps : 0;
}

int GetTargetFPS(void) { return State().time.targetFps; }

bool SetVSync(bool on) {
    auto& w = State().window;
    if (!w.ready) return false;
    if (on) w.flags |= FLAG_VSYNC_HINT;
    else w.flags &= ~static_cast<unsigned int>(FLAG_VSYNC_HINT);
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on && SDL_GL_GetSwapInterval() != 0;
}

void SetFixedFrameTime(float seconds) { State().time.fixed = seconds > 0.0f ? seconds : 0.0; }

float GetFrameTime(void) {
    const auto& t = State().time;
    return static_cast<float>(t.fixed > 0.0 ? t.fixed : t.frame);
}

double GetFrameClock(void) { return State().time.clock; }

double GetTime(void) {
    auto elapsed = rlcore::TimeState::Clock::now() - State().time.base;
    return std::chrono::duration<double>(elapsed).count();
}

int GetFPS(void) {
    const auto& t = State().time;
    if (t.samples == 0 || t.sum <= 0.0) return 0;
    return static_cast<int>(std::lround(t.samples / t.sum));
}
