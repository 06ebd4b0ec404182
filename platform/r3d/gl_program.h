// Shader program building for the renderer.
#pragma once

#include <epoxy/gl.h>

namespace r3d {

// Compiles and links a program; `geometry` may be null. On failure prints the
// compiler log on standard error and returns 0. Every source gets `prelude`
// (version line and shared constants) prepended.
GLuint BuildProgram(const char* name, const char* vertex, const char* geometry,
                    const char* fragment);

}  // namespace r3d
