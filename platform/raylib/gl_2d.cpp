/*
 * Builds shader programs and lets 2D drawing share a GL context with a caller's own rendering. A
 * SavedGlState object reads the context's state when constructed and writes it back when
 * destroyed, so its scope has to enclose both Set2DState and the draws that follow. Set2DState
 * saves nothing itself and simply overwrites what it needs. All of it requires a current GL
 * context.
 */
#include "gl_2d.h"

#include "gl_shaders.h"
#include "raylib.h"

namespace rlcore {

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, 1, &vertexSource);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, 1, &fragmentSource);
    return LinkStages(vs, fs);
}

SavedGlState::SavedGlState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao_);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, viewport_.data());
    glGetIntegerv(GL_POLYGON_MODE, polygonMode_.data());
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask_.data());
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb_);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb_);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha_);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha_);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb_);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha_);
    for (size_t i = 0; i < Caps.size(); ++i) enabled_[i] = glIsEnabled(Caps[i]);
    // Must be read before the loop, which changes the active unit to query each unit's texture
    // binding.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    for (int unit = 0; unit < TextureUnits; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &textures_[unit]);
    }
}

SavedGlState::~SavedGlState() {
    for (int unit = 0; unit < TextureUnits; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textures_[unit]));
    }
    // Comes after the loop for the same reason: rebinding the textures moves the active unit.
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    for (size_t i = 0; i < Caps.size(); ++i) {
        if (enabled_[i]) glEnable(Caps[i]);
        else glDisable(Caps[i]);
    }
    glBlendEquationSeparate(blendEqRgb_, blendEqAlpha_);
    glBlendFuncSeparate(blendSrcRgb_, blendDstRgb_, blendSrcAlpha_, blendDstAlpha_);
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    // A core profile accepts only GL_FRONT_AND_BACK here, so one saved mode serves both faces.
    glPolygonMode(GL_FRONT_AND_BACK, polygonMode_[0]);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer_);
    // The element buffer binding belongs to the vertex array and returns with it; the array buffer
    // binding does not, so it is restored separately.
    glBindVertexArray(vao_);
    glUseProgram(program_);
}

void Set2DState() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The viewport is in drawable pixels, which can outnumber window units on a high-DPI screen.
    glViewport(0, 0, GetRenderWidth(), GetRenderHeight());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // Alpha uses GL_ONE as its source factor so that an opaque target stays opaque: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

}  // namespace rlcore
