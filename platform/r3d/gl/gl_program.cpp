#include "gl_program.h"

#include <cstdio>
#include <string>

#include "frame_record.h"
#include "shaders.h"

#include <fmt/format.h>

namespace r3d {

namespace {

// Prints the info log of a shader or program that failed to `what`.
template <typename GetParameter, typename GetLog>
void ReportFailure(GLuint object, GetParameter getParameter, GetLog getLog, const char* name,
                   const char* what) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? length : 1, '\0');
    getLog(object, (GLsizei)log.size(), nullptr, log.data());
    std::fprintf(stderr, "R3D: shader \"%s\" does not %s:\n%s\n", name, what, log.c_str());
    // Kept for R3D_GetLastError, so a start-up that fails can say why.
    std::string& last = Frame.lastError;
    last = fmt::format("shader \"{}\" does not {}:\n{}", name, what, log.c_str());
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
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    ReportFailure(shader, glGetShaderiv, glGetShaderInfoLog, name, "compile");
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertex, const char* fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            ReportFailure(program, glGetProgramiv, glGetProgramInfoLog, name, "link");
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

}  // namespace r3d
