/*
 * Keeps an RGBA8 colour target of the scene's size and the program that stretches it over the
 * window. ScaledTarget makes both on demand and returns 0 when either cannot be had. ScaleUpPass
 * draws with what that call left behind, so it must follow a non-zero return.
 */
#include "render_scale.h"

#include <string>

#include "gl_program.h"
#include "internal.h"
#include "shaders.h"

namespace r3d {

namespace {

ColorTarget Scaled;
GLuint Program = 0;
GLuint Vao = 0;
bool Failed = false;

bool MakeProgram() {
    Program = BuildProgram("render scale", shaders::FullscreenVertex, shaders::ScaleUpFragment);
    if (!Program) return false;
    glUseProgram(Program);
    glUniform1i(glGetUniformLocation(Program, "uColor"), 0);
    glUseProgram(0);
    // The corners come from gl_VertexID, yet a core profile still needs a vertex array bound to
    // draw.
    glGenVertexArrays(1, &Vao);
    return true;
}

}  // namespace

GLuint ScaledTarget(int width, int height) {
    if (Failed) return 0;
    if (!Program && !MakeProgram()) {
        Failed = true;
        SayOnce("render scale: its shader does not build (" + Frame.lastError +
                "); the scene goes through the HDR target");
        return 0;
    }
    if (Scaled.width != width || Scaled.height != height) {
        // The size is recorded before the attempt, so one the driver refused is not tried again
        // until the width or height changes.
        Scaled.width = width;
        Scaled.height = height;
        Scaled.ok = MakeColorTarget(Scaled, width, height, GL_RGBA8, GL_UNSIGNED_BYTE);
        if (!Scaled.ok)
            SayOnce("render scale: the driver cannot make a " + std::to_string(width) + " x " +
                    std::to_string(height) + " colour target; the scene goes through the HDR target");
    }
    return Scaled.ok ? Scaled.fbo : 0;
}

// A full-window draw of one bilinear read a pixel: on a software
// rasteriser a linear glBlitFramebuffer cost more than twice as much.
void ScaleUpPass(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(Program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Scaled.color);
    glBindVertexArray(Vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace r3d
