// Screen text (DrawText, DrawFPS) from the stb_easy_font segment font, drawn
// with a private shader and buffer. The caller's GL state is put back
// afterwards so the renderer never sees a change.
#include <epoxy/gl.h>

#include <stb/stb_easy_font.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core_state.h"
#include "raylib.h"

namespace {

constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPos;
uniform vec2 uScreen;
void main() {
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* FragmentSource = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// stb_easy_font emits quads of four of these.
struct FontVertex {
    float x, y, z;
    unsigned char color[4];
};

struct TextRenderer {
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLint screenLoc = -1;
    GLint colorLoc = -1;
    bool failed = false;
};

TextRenderer text;

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool EnsureRenderer() {
    if (text.program) return true;
    if (text.failed) return false;
    GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentSource);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program) {
        text.failed = true;
        return false;
    }
    text.program = program;
    text.screenLoc = glGetUniformLocation(program, "uScreen");
    text.colorLoc = glGetUniformLocation(program, "uColor");
    glGenVertexArrays(1, &text.vao);
    glGenBuffers(1, &text.vbo);
    return true;
}

// Everything DrawText changes, captured before and restored after.
class SavedGlState {
public:
    SavedGlState() {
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
    }

    ~SavedGlState() {
        for (size_t i = 0; i < Caps.size(); ++i) {
            if (enabled_[i]) glEnable(Caps[i]);
            else glDisable(Caps[i]);
        }
        glBlendEquationSeparate(blendEqRgb_, blendEqAlpha_);
        glBlendFuncSeparate(blendSrcRgb_, blendDstRgb_, blendSrcAlpha_, blendDstAlpha_);
        glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
        glPolygonMode(GL_FRONT_AND_BACK, polygonMode_[0]);
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer_);
        glBindVertexArray(vao_);
        glUseProgram(program_);
    }

    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;

private:
    static constexpr std::array<GLenum, 6> Caps{GL_BLEND,        GL_DEPTH_TEST,   GL_CULL_FACE,
                                                GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_FRAMEBUFFER_SRGB};
    GLint program_ = 0, vao_ = 0, arrayBuffer_ = 0, drawFramebuffer_ = 0;
    std::array<GLint, 4> viewport_{};
    std::array<GLint, 2> polygonMode_{GL_FILL, GL_FILL};
    std::array<GLboolean, 4> colorMask_{};
    GLint blendSrcRgb_ = 0, blendDstRgb_ = 0, blendSrcAlpha_ = 0, blendDstAlpha_ = 0;
    GLint blendEqRgb_ = 0, blendEqAlpha_ = 0;
    std::array<GLboolean, Caps.size()> enabled_{};
};

// Quads from stb_easy_font, scaled and placed, as triangles.
std::vector<float> BuildTriangles(const char* str, int posX, int posY, float scale) {
    size_t length = std::strlen(str);
    std::vector<char> source(str, str + length + 1);
    std::vector<FontVertex> quads(length * 160 + 16);
    int count = stb_easy_font_print(0.0f, 0.0f, source.data(), nullptr, quads.data(),
                                    static_cast<int>(quads.size() * sizeof(FontVertex)));
    std::vector<float> out;
    out.reserve(static_cast<size_t>(count) * 12);
    constexpr int corners[6] = {0, 1, 2, 0, 2, 3};
    for (int q = 0; q < count; ++q) {
        for (int c : corners) {
            const FontVertex& v = quads[static_cast<size_t>(q) * 4 + c];
            out.push_back(static_cast<float>(posX) + v.x * scale);
            out.push_back(static_cast<float>(posY) + v.y * scale);
        }
    }
    return out;
}

}  // namespace

namespace rlcore {

void ShutdownText() {
    if (text.vbo) glDeleteBuffers(1, &text.vbo);
    if (text.vao) glDeleteVertexArrays(1, &text.vao);
    if (text.program) glDeleteProgram(text.program);
    text = TextRenderer{};
}

}  // namespace rlcore

// fontSize is the line height of the layer's 10-unit font: 20 draws it twice as large.
void DrawText(const char* str, int posX, int posY, int fontSize, Color color) {
    const auto& w = rlcore::State().window;
    if (!w.ready || !str || !*str || fontSize <= 0 || w.width <= 0 || w.height <= 0) return;
    if (!EnsureRenderer()) return;
    std::vector<float> triangles = BuildTriangles(str, posX, posY, fontSize / 10.0f);
    if (triangles.empty()) return;

    SavedGlState saved;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, GetRenderWidth(), GetRenderHeight());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    glUseProgram(text.program);
    glUniform2f(text.screenLoc, static_cast<float>(w.width), static_cast<float>(w.height));
    glUniform4f(text.colorLoc, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f,
                color.a / 255.0f);
    glBindVertexArray(text.vao);
    glBindBuffer(GL_ARRAY_BUFFER, text.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(float)),
                 triangles.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size() / 2));
}

void DrawFPS(int posX, int posY) {
    int fps = GetFPS();
    Color color = LIME;
    if (fps < 15) color = RED;
    else if (fps < 30) color = ORANGE;
    char label[32];
    std::snprintf(label, sizeof label, "%2i FPS", fps);
    DrawText(label, posX, posY, 20, color);
}
