// Shader program building for the renderer.
#pragma once

#include <epoxy/gl.h>

namespace r3d {

// Compiles and links a program; `geometry` may be null. On failure prints the
// compiler log on standard error and returns 0. Every stage gets the version
// line, a VERTEX_STAGE / GEOMETRY_STAGE / FRAGMENT_STAGE define and the
// shared prelude ahead of its own source.
GLuint BuildProgram(const char* name, const char* vertex, const char* geometry,
                    const char* fragment);

}  // namespace r3d
