// Building GL programs, for the layer's 2D drawing and for the renderer: one
// place that compiles, links and keeps the driver's log when either fails.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace rlcore {

// Compiles one stage from `count` source strings joined in order; 0 on
// failure, with the compiler's log in `log` (when given).
GLuint CompileStage(GLenum stage, int count, const char* const* sources, std::string* log = nullptr);
// Links a vertex and a fragment stage and deletes both, whatever the
// outcome; 0 when either is 0 or the link fails (the linker's log in `log`).
GLuint LinkStages(GLuint vertex, GLuint fragment, std::string* log = nullptr);

}  // namespace rlcore
