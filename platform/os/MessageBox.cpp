#include <SDL.h>

#include <cstdio>

#include "Windows.h"

namespace Windows {

int MessageBoxA(void* /*owner*/, const char* text, const char* caption, unsigned int type) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    Uint32 flags = (type & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    // Attach to the window when one is open so the box stays on top of it.
    SDL_Window* parent = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr;
    // Without a display, or on an X server without core fonts, the box fails
    // at once; the message is already out, so say why no box followed.
    if (SDL_ShowSimpleMessageBox(flags, caption, text, parent) != 0) {
        std::fprintf(stderr, "The error box could not be shown: %s\n", SDL_GetError());
        std::fflush(stderr);
    }
    return 1;
}

}  // namespace Windows
