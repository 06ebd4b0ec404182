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
    SDL_ShowSimpleMessageBox(flags, caption, text, parent);
    return 1;
}

}  // namespace Windows
