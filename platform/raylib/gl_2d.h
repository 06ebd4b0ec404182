// What the layer's own 2D drawing (the FPS counter, the batched shapes, text
// and images) shares about GL: its programs, its state, and the guard that
// puts the caller's state back. The renderer sets what it needs per pass,
// but not everything, and a stray blend mode or bound program would show up
// as a wrong picture far from its cause.
#pragma once

#include <epoxy/gl.h>

#include <array>

namespace rlcore {

// Compiles and links a program; 0 when either stage or the link fails.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource);

// The GL state the 2D drawing changes, captured on construction and put
// back on destruction.
class SavedGlState {
public:
    SavedGlState();
    ~SavedGlState();
    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;

    // Texture units 0 .. TextureUnits-1 have their 2D binding kept as well.
    static constexpr int TextureUnits = 8;

private:
    static constexpr std::array<GLenum, 6> Caps{GL_BLEND,        GL_DEPTH_TEST,   GL_CULL_FACE,
                                                GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_FRAMEBUFFER_SRGB};
    GLint program_ = 0, vao_ = 0, arrayBuffer_ = 0, drawFramebuffer_ = 0, activeTexture_ = 0;
    std::array<GLint, 4> viewport_{};
    std::array<GLint, 2> polygonMode_{GL_FILL, GL_FILL};
    std::array<GLboolean, 4> colorMask_{};
    GLint blendSrcRgb_ = 0, blendDstRgb_ = 0, blendSrcAlpha_ = 0, blendDstAlpha_ = 0;
    GLint blendEqRgb_ = 0, blendEqAlpha_ = 0;
    std::array<GLboolean, Caps.size()> enabled_{};
    std::array<GLint, TextureUnits> textures_{};
};

// Sets what the layer's 2D drawing needs: the window's framebuffer and
// viewport, no depth, cull, scissor or stencil, straight alpha blending.
void Set2DState();

}  // namespace rlcore
