// Shader program building for the renderer.
#pragma once

#include <epoxy/gl.h>

namespace r3d {

// Compiles and links a program. On failure prints the compiler or linker
// log on standard error and returns 0. Each stage gets the version line, a
// VERTEX_STAGE or FRAGMENT_STAGE define and the shared prelude ahead of its
// own source.
GLuint BuildProgram(const char* name, const char* vertex, const char* fragment);

}  // namespace r3d
