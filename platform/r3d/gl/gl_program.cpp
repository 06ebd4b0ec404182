#include "gl_program.h"

#include <cstdio>
#include <string>

#include "frame_record.h"
#include "gl_shaders.h"
#include "shaders.h"

#include <fmt/format.h>

namespace r3d {

namespace {

// Prints the log of a shader or program that failed to `what`.
void ReportFailure(const char* name, const char* what, const std::string& log) {
    std::fprintf(stderr, "R3D: shader \"%s\" does not %s:\n%s\n", name, what, log.c_str());
    // Kept for R3D_GetLastError, so a start-up that fails can say why.
    std::string& last = Frame.lastError;
    last = fmt::format("shader \"{}\" does not {}:\n{}", name, what, log);
    while (!last.empty() && (last.back() == '\n' || last.back() == ' ')) last.pop_back();
}

GLuint Compile(const char* name, GLenum stage, const char* body) {
    // Gathers of one channel read the edge smoothing's neighbours (a warning
    // only where an extension is missing; that program then fails to build
    // and frames go to the window unsmoothed).
    const char* header = stage == GL_VERTEX_SHADER ? "#version 330 core\n#define VERTEX_STAGE\n"
                                                   : "#version 330 core\n"
                                                     "#extension GL_ARB_gpu_shader5 : enable\n"
                                                     "#define FRAGMENT_STAGE\n";
    const char* sources[3] = {header, shaders::Prelude, body};
    std::string log;
    GLuint shader = rlcore::CompileStage(stage, 3, sources, &log);
    if (shader == 0) ReportFailure(name, "compile", log);
    return shader;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertex, const char* fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    if (vs == 0 || fs == 0) return rlcore::LinkStages(vs, fs);
    std::string log;
    GLuint program = rlcore::LinkStages(vs, fs, &log);
    if (program == 0) ReportFailure(name, "link", log);
    return program;
}

}  // namespace r3d
