/*
 * Lends the frame a colour target for display values, then draws that target onto whichever
 * framebuffer is bound. EdgeTarget must have returned nonzero before SmoothEdgesPass runs, since
 * it makes the program, vertex array and texture the pass uses.
 */
#include "edge_smoothing.h"

#include <string>

#include "gl_program.h"
#include "internal.h"
#include "pass_options.h"
#include "shaders.h"

namespace r3d {

namespace {

ColorTarget Edge;
GLuint Program = 0;
GLint TexelLoc = -1;
GLuint Vao = 0;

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
        // Stored before the attempt, so a failure is remembered too: later calls with the same
        // size return 0 without compiling or allocating again.
        Edge.width = width;
        Edge.height = height;
        // Linear filtering: the pass reads between pixels along the edge.
        if (!Program && !MakeProgram()) {
            Edge.ok = false;
            SayOnce("edge smoothing is off: its shader does not build: " +
                    Frame.lastError);
        } else {
            Edge.ok = MakeColorTarget(Edge, width, height, GL_RGBA8, GL_UNSIGNED_BYTE);
            if (!Edge.ok)
                SayOnce("edge smoothing is off: the driver cannot make its " +
                        std::to_string(width) + " x " + std::to_string(height) + " colour target");
        }
    }
    // 0 is also the window's framebuffer name, so a direct scene pass can bind the result either
    // way.
    return Edge.ok ? Edge.fbo : 0;
}

void SmoothEdgesPass(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(Program);
    // Steps follow the source, not the viewport: a 960 x 540 target drawn over 1920 x 1080 steps
    // by 1/960, two window pixels.
    glUniform2f(TexelLoc, 1.0f / (float)Edge.width, 1.0f / (float)Edge.height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Edge.color);
    glBindVertexArray(Vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void passes::UseEdgeSmoothing(bool on) { Settings.smoothEdges = on; }
bool passes::EdgeSmoothingOn() { return Settings.smoothEdges; }

}  // namespace r3d
