/*
 * Collects 2D triangles in one vertex list and draws them together. BatchReserve appends vertices
 * and has SlotOf assign their texture a unit; BatchQuad builds on it. FlushBatch uploads the list,
 * binds the collected textures and draws everything in order, then empties both. One file-level
 * Batch holds the pending vertices and the GL objects, which are created at the first flush that
 * can draw and released by ShutdownBatch, so flushing and shutdown need the GL context current.
 */
#include "batch_2d.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core_state.h"
#include "gl_2d.h"

namespace rlcore {

namespace {

// Texture units one draw call samples; the shader names each, since GLSL
// 3.30 indexes sampler arrays only with constants.
constexpr int Units = SavedGlState::TextureUnits;
// Vertices per draw call: a few hundred strings and a thousand rectangles
// fit in one.
constexpr std::size_t MaxVertices = 6 * 16384;

// Maps window pixels to clip space and flips y, as GL's y axis points up: in an 800 by 600 window
// (0, 0) becomes (-1, 1) and (400, 300) becomes (0, 0). The slot is flat because integers cannot
// be interpolated.
constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in int aSlot;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
flat out int vSlot;
void main() {
    vUV = aUV;
    vColor = aColor;
    vSlot = aSlot;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The level is given explicitly because automatic level selection is undefined inside a branch
// that differs between pixels. Slot -1 falls to the default, white, which leaves the vertex colour
// as it is. The array size and the cases must match Units.
constexpr const char* FragmentSource = R"(#version 330 core
uniform sampler2D uTex[8];
in vec2 vUV;
in vec4 vColor;
flat in int vSlot;
out vec4 fragColor;
vec4 Texel() {
    switch (vSlot) {
        case 0: return textureLod(uTex[0], vUV, 0.0);
        case 1: return textureLod(uTex[1], vUV, 0.0);
        case 2: return textureLod(uTex[2], vUV, 0.0);
        case 3: return textureLod(uTex[3], vUV, 0.0);
        case 4: return textureLod(uTex[4], vUV, 0.0);
        case 5: return textureLod(uTex[5], vUV, 0.0);
        case 6: return textureLod(uTex[6], vUV, 0.0);
        case 7: return textureLod(uTex[7], vUV, 0.0);
        default: return vec4(1.0);
    }
}
void main() { fragColor = vColor * Texel(); }
)";

struct Batch {
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLint screenLoc = -1;
    // Remembers a failed build so that later flushes do not try to compile again.
    bool failed = false;
    std::vector<Vertex2D> vertices;
    std::array<GLuint, Units> textures{};
    int textureCount = 0;
};

Batch batch;

// Builds the program and vertex layout once. FlushBatch calls it before creating its SavedGlState,
// so it puts back the program, vertex array and buffer bindings it changes by itself.
bool EnsureProgram() {
    if (batch.program) return true;
    if (batch.failed) return false;
    batch.program = BuildProgram(VertexSource, FragmentSource);
    if (!batch.program) {
        batch.failed = true;
        return false;
    }
    batch.screenLoc = glGetUniformLocation(batch.program, "uScreen");
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    // glUniform1i writes to the current program, so ours has to be in use while the samplers get
    // their units.
    glUseProgram(batch.program);
    for (int unit = 0; unit < Units; ++unit) {
        std::string name = "uTex[" + std::to_string(unit) + "]";
        glUniform1i(glGetUniformLocation(batch.program, name.c_str()), unit);
    }
    glUseProgram(static_cast<GLuint>(program));

    GLint vao = 0, buffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGenVertexArrays(1, &batch.vao);
    glGenBuffers(1, &batch.vbo);
    glBindVertexArray(batch.vao);
    // Must be bound before the attribute pointers are set, since each pointer records the buffer
    // bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, batch.vbo);
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(2);
    // Normalized, so colour bytes 0 to 255 arrive in the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 1, GL_INT, stride, reinterpret_cast<void*>(offsetof(Vertex2D, slot)));
    glBindVertexArray(static_cast<GLuint>(vao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
    return true;
}

// The unit `texture` is sampled from in this batch, flushing first when all
// are taken by others; -1 for no texture.
int SlotOf(GLuint texture) {
    if (texture == 0) return -1;
    for (int slot = 0; slot < batch.textureCount; ++slot)
        if (batch.textures[slot] == texture) return slot;
    // Waiting vertices refer to textures by slot, so a taken slot cannot be given away until they
    // have been drawn.
    if (batch.textureCount == Units) FlushBatch();
    batch.textures[batch.textureCount] = texture;
    return batch.textureCount++;
}

}  // namespace

bool BatchOpen() {
    const WindowState& w = State().window;
    return w.ready && w.drawing;
}

Vertex2D* BatchReserve(GLuint texture, std::size_t count) {
    if (!BatchOpen() || count > MaxVertices) return nullptr;
    // Has to come before SlotOf: a flush forgets the texture list, and a slot taken earlier would
    // no longer name this texture.
    if (batch.vertices.size() + count > MaxVertices) FlushBatch();
    int slot = SlotOf(texture);
    // Read after SlotOf, which may itself flush and empty the list.
    std::size_t first = batch.vertices.size();
    batch.vertices.resize(first + count);
    Vertex2D* out = batch.vertices.data() + first;
    for (std::size_t i = 0; i < count; ++i) out[i].slot = slot;
    return out;
}

void BatchQuad(GLuint texture, const Vector2 (&corners)[4], const Vector2 (&uv)[4], Color color) {
    Vertex2D* out = BatchReserve(texture, 6);
    if (out == nullptr) return;
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must be given in
    // order around the quad.
    constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        const int c = order[i];
        out[i].x = corners[c].x;
        out[i].y = corners[c].y;
        out[i].u = uv[c].x;
        out[i].v = uv[c].y;
        out[i].color = color;
    }
}

void FlushBatch() {
    if (batch.vertices.empty()) return;
    const WindowState& w = State().window;
    if (w.ready && w.width > 0 && w.height > 0 && EnsureProgram()) {
        // Created before this block changes any GL state and destroyed at its end, so its lifetime
        // spans all the changes below.
        SavedGlState saved;
        Set2DState();
        glUseProgram(batch.program);
        glUniform2f(batch.screenLoc, static_cast<float>(w.width), static_cast<float>(w.height));
        for (int unit = 0; unit < batch.textureCount; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, batch.textures[unit]);
        }
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, batch.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex2D)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    }
    // Outside the condition on purpose: vertices that could not be drawn are dropped instead of
    // piling up. The vector keeps its capacity for the next batch.
    batch.vertices.clear();
    batch.textureCount = 0;
}

void ShutdownBatch() {
    if (batch.vbo) glDeleteBuffers(1, &batch.vbo);
    if (batch.vao) glDeleteVertexArrays(1, &batch.vao);
    if (batch.program) glDeleteProgram(batch.program);
    // Also drops undrawn vertices and resets the failed flag, so a later flush builds everything
    // afresh.
    batch = Batch{};
}

}  // namespace rlcore

bool IsDrawing(void) { return rlcore::BatchOpen(); }
