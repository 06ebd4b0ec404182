// Screen text (DrawText, DrawFPS) from the stb_easy_font segment font, drawn
// at once with a private shader and buffer, over whatever the 2D batch holds
// (flushed first). The caller's GL state is put back afterwards.
#include <epoxy/gl.h>

#include <stb/stb_easy_font.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "batch_2d.h"
#include "core_state.h"
#include "gl_2d.h"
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

bool EnsureRenderer() {
    if (text.program) return true;
    if (text.failed) return false;
    text.program = rlcore::BuildProgram(VertexSource, FragmentSource);
    if (!text.program) {
        text.failed = true;
        return false;
    }
    text.screenLoc = glGetUniformLocation(text.program, "uScreen");
    text.colorLoc = glGetUniformLocation(text.program, "uColor");
    glGenVertexArrays(1, &text.vao);
    glGenBuffers(1, &text.vbo);
    return true;
}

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

    // What the batch holds was drawn first: it goes under this text.
    rlcore::FlushBatch();
    rlcore::SavedGlState saved;
    rlcore::Set2DState();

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
