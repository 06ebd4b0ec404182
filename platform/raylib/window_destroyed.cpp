// A window another X client destroyed. The server tells us only through
// errors about requests that name it, usually the buffer swap that presents
// the next frame; the X library's default handler would print the raw error
// and exit(1) from inside the swap, with the module never unloaded.
#include <SDL2/SDL.h>
// Xlib names its font handles Font, as the layer names its fonts.
#define Font XlibFont
#include <SDL2/SDL_syswm.h>
#undef Font

#include "core_state.h"

namespace rlcore {

namespace {

int (*previousHandler)(Display*, XErrorEvent*) = nullptr;
Display* display = nullptr;
Window watched = 0;

int OnXError(Display* display, XErrorEvent* error) {
    if (watched != 0 && error->resourceid == watched) {
        // Every later request naming it fails the same way, the ones that
        // close it included: nothing more to report.
        State().window.shouldClose = true;
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void WatchForDestruction(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    display = info.info.x11.display;
    watched = info.info.x11.window;
    // SDL puts the X library's default back when its video shuts down.
    auto* previous = XSetErrorHandler(OnXError);
    if (previous != OnXError) previousHandler = previous;
}

void StopWatchingForDestruction() {
    // The answers to the closing requests, errors included, are still on
    // their way; SDL's shutdown would hand them to the default handler.
    if (display != nullptr) XSync(display, False);
    display = nullptr;
    watched = 0;
}

}  // namespace rlcore
