/*
 * Builds a GL program in two steps: CompileStage makes one shader object per call, and LinkStages
 * takes over both and returns the program. Each gives 0 on failure, and LinkStages accepts a 0
 * stage, so a caller can pass the results straight on and test only the program.
 */
#include "gl_shaders.h"

namespace rlcore {

namespace {

template <typename GetParameter, typename GetLog>
void KeepLog(GLuint object, GetParameter getParameter, GetLog getLog, std::string* log) {
    if (log == nullptr) return;
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // One byte at least, so the driver has room for its terminator even when it reports no log.
    log->assign(length > 0 ? length : 1, '\0');
    getLog(object, static_cast<GLsizei>(log->size()), nullptr, log->data());
    log->resize(log->find('\0') == std::string::npos ? log->size() : log->find('\0'));
}

}  // namespace

GLuint CompileStage(GLenum stage, int count, const char* const* sources, std::string* log) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, count, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    KeepLog(shader, glGetShaderiv, glGetShaderInfoLog, log);
    glDeleteShader(shader);
    return 0;
}

GLuint LinkStages(GLuint vertex, GLuint fragment, std::string* log) {
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            KeepLog(program, glGetProgramiv, glGetProgramInfoLog, log);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A stage still attached to the program is only marked here and goes with it.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return program;
}

}  // namespace rlcore
