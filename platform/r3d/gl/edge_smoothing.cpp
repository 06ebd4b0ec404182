#include "edge_smoothing.h"

#include <cstdlib>
#include <cstring>

#include "gl_program.h"
#include "pass_options.h"
#include "shaders.h"

namespace r3d {

namespace {

struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool ok = false;
};

Target Edge;
// "1" turns it on; anything else, or nothing, leaves it off.
bool SmoothingOn = [] {
    const char* value = std::getenv("VOSTREL_SMOOTH_EDGES");
    return value && std::strcmp(value, "1") == 0;
}();
GLuint Program = 0;
GLint TexelLoc = -1;
GLuint Vao = 0;

bool Make(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: the pass reads between pixels along the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

bool MakeProgram() {
    Program = BuildProgram("edge smoothing", shaders::FullscreenVertex, shaders::EdgeSmoothFragment);
    if (!Program) return false;
    TexelLoc = glGetUniformLocation(Program, "uTexel");
    glUseProgram(Program);
    glUniform1i(glGetUniformLocation(Program, "uColor"), 0);
    glUseProgram(0);
    if (!Vao) glGenVertexArrays(1, &Vao);
    return true;
}

}  // namespace

GLuint EdgeTarget(int width, int height) {
    if (Edge.width != width || Edge.height != height) {
        Edge.width = width;
        Edge.height = height;
        Edge.ok = (Program || MakeProgram()) && Make(Edge);
    }
    return Edge.ok ? Edge.fbo : 0;
}

void SmoothEdgesPass(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(Program);
    glUniform2f(TexelLoc, 1.0f / (float)Edge.width, 1.0f / (float)Edge.height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Edge.color);
    glBindVertexArray(Vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void passes::UseEdgeSmoothing(bool on) { SmoothingOn = on; }
bool passes::EdgeSmoothingOn() { return SmoothingOn; }

}  // namespace r3d
