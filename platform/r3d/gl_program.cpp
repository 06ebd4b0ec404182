/*
 * Compiles and links GLSL programs and keeps the text of the latest failure for R3D_GetLastError.
 * BuildProgram sends each stage through Compile and links only when every requested stage
 * succeeded. A later success does not clear the stored text, so it tells of the last failure, not
 * of the last build.
 */
#include "gl_program.h"

#include <cstdio>
#include <string>

#include "shaders.h"

namespace r3d {

namespace {

// The last shader failure, as R3D_GetLastError reports it.
std::string LastError;

// Taking the log through c_str() stops at its first NUL, which drops the terminator that the log
// buffers include.
void SetLastError(const char* name, const char* what, const std::string& log) {
    LastError = std::string("shader \"") + name + "\" " + what + ":\n" + log.c_str();
    while (!LastError.empty() && (LastError.back() == '\n' || LastError.back() == ' '))
        LastError.pop_back();
}

GLuint Compile(const char* name, GLenum stage, const char* body) {
    const char* header = stage == GL_VERTEX_SHADER     ? "#version 330 core\n#define VERTEX_STAGE\n"
                         : stage == GL_GEOMETRY_SHADER ? "#version 330 core\n#define GEOMETRY_STAGE\n"
                                                       : "#version 330 core\n#define FRAGMENT_STAGE\n";
    // GL joins the three strings in order; the header leads because #version must come before any
    // other code.
    const char* sources[3] = {header, shaders::Prelude, body};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the terminator; at least one byte keeps the buffer valid when
    // there is no log.
    std::string log(length > 0 ? length : 1, '\0');
    glGetShaderInfoLog(shader, (GLsizei)log.size(), nullptr, log.data());
    std::fprintf(stderr, "R3D: shader \"%s\" does not compile:\n%s\n", name, log.c_str());
    SetLastError(name, "does not compile", log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertex, const char* geometry,
                    const char* fragment) {
    // All stages are compiled even after one fails, so every error is printed, while LastError
    // keeps only the last.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint gs = geometry ? Compile(name, GL_GEOMETRY_SHADER, geometry) : 0;
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    GLuint program = 0;
    // A zero gs is a failure only if a geometry stage was asked for.
    if (vs && fs && (gs || !geometry)) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        if (gs) glAttachShader(program, gs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::string log(length > 0 ? length : 1, '\0');
            glGetProgramInfoLog(program, (GLsizei)log.size(), nullptr, log.data());
            std::fprintf(stderr, "R3D: shader \"%s\" does not link:\n%s\n", name, log.c_str());
            SetLastError(name, "does not link", log);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Shaders still attached to a program are only marked here and go when it is deleted.
    if (vs) glDeleteShader(vs);
    if (gs) glDeleteShader(gs);
    if (fs) glDeleteShader(fs);
    return program;
}

}  // namespace r3d

// The pointer is into LastError, so copy the text before another build can fail; it is empty until
// a first failure.
const char* R3D_GetLastError(void) { return r3d::LastError.c_str(); }
