/*
 * Draws a vertical colour gradient as a coarse screen-space grid. InitSky must have succeeded
 * first: it builds the program, a fixed index buffer and an empty vertex buffer. DrawSky then
 * turns every grid point into a world-space view ray, colours it by the ray's height and refills
 * the vertex buffer before drawing. Both size their data from the same grid constants, so buffer
 * and vertices stay in step.
 */
#include "sky.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gl_program.h"
#include "internal.h"
#include "shaders.h"

namespace r3d {

namespace {

// Few wide cells: each triangle edge costs the rasteriser, and the colour
// changes slowly across the screen.
constexpr int Columns = 4;
// 4 x 24 cells make 5 x 25 = 125 vertices and 192 triangles; the indices are 16-bit, so a finer
// grid must stay within 65536 vertices.
constexpr int Rows = 24;

// Linear HDR colours.
constexpr float Zenith[3] = {0.22f, 0.45f, 1.05f};
constexpr float Horizon[3] = {1.00f, 1.12f, 1.30f};
constexpr float Ground[3] = {0.36f, 0.34f, 0.32f};

GLuint Program = 0;
GLuint Vao = 0;
GLuint Vbo = 0;
GLuint Ebo = 0;
GLsizei IndexCount = 0;

Vector3 Unproject(const Mat4& inv, float x, float y, float z) {
    Vector4 p = Transform(inv, {x, y, z}, 1.0f);
    return {p.x / p.w, p.y / p.w, p.z / p.w};
}

// Blends from Horizon to Zenith or Ground by the sine of the elevation. At 0.5, t = 1 - 0.5^3 =
// 0.875, so red is 1.00 - 0.78 * 0.875 = 0.3175; the power of 6 below the horizon reaches Ground
// sooner.
void SkyColor(float elevation, bool direct, float out[3]) {
    float e = std::clamp(elevation, -1.0f, 1.0f);
    // Haze hugs the horizon; the curves are flat enough at the horizon for
    // the grid's linear interpolation.
    float t = 1.0f - std::pow(1.0f - std::fabs(e), e >= 0.0f ? 3.0f : 6.0f);
    const float* far = e >= 0.0f ? Zenith : Ground;
    for (int k = 0; k < 3; ++k) {
        float c = Horizon[k] + (far[k] - Horizon[k]) * t;
        out[k] = direct ? DisplayValue(c) : c;
    }
}

}  // namespace

bool InitSky() {
    // A failed build leaves Program at 0, so a later call tries again.
    if (Program) return true;
    Program = BuildProgram("sky", shaders::SkyVertex, shaders::SkyFragment);
    if (!Program) return false;
    std::vector<unsigned short> indices;
    for (int y = 0; y < Rows; ++y)
        for (int x = 0; x < Columns; ++x) {
            // The cell's corners: a and b on the lower row, c and d above them. The first cell has
            // 0, 1, 5, 6 and gives the triangles 0-1-6 and 0-6-5.
            unsigned short a = (unsigned short)(y * (Columns + 1) + x), b = (unsigned short)(a + 1),
                           c = (unsigned short)(a + Columns + 1), d = (unsigned short)(c + 1);
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    IndexCount = (GLsizei)indices.size();
    glGenVertexArrays(1, &Vao);
    glBindVertexArray(Vao);
    glGenBuffers(1, &Vbo);
    glBindBuffer(GL_ARRAY_BUFFER, Vbo);
    glBufferData(GL_ARRAY_BUFFER, (Columns + 1) * (Rows + 1) * 5 * sizeof(float), nullptr,
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), (void*)(2 * sizeof(float)));
    glGenBuffers(1, &Ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(indices.size() * sizeof(unsigned short)),
                 indices.data(), GL_STATIC_DRAW);
    // The vertex array goes first: it remembers the index buffer bound while it was current, which
    // DrawSky relies on.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void DrawSky(const Mat4& invViewProj, bool direct, bool behindDepth) {
    float vertices[(Columns + 1) * (Rows + 1) * 5];
    float* v = vertices;
    for (int y = 0; y <= Rows; ++y)
        for (int x = 0; x <= Columns; ++x) {
            float nx = -1.0f + 2.0f * (float)x / Columns, ny = -1.0f + 2.0f * (float)y / Rows;
            // The ray runs from the near to the far plane through this point, so it needs no eye
            // position and holds for an orthographic view too.
            Vector3 a = Unproject(invViewProj, nx, ny, -1.0f);
            Vector3 b = Unproject(invViewProj, nx, ny, 1.0f);
            Vector3 d = Vector3Normalize(Vector3Subtract(b, a));
            *v++ = nx;
            *v++ = ny;
            SkyColor(d.y, direct, v);
            v += 3;
        }
    glBindBuffer(GL_ARRAY_BUFFER, Vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // At the far plane: where the depth buffer holds the scene it fails the
    // test; with no test it lies under everything drawn after it.
    if (behindDepth) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // The sky must leave no depth behind, or it could hide what is drawn later. Only this mask is
    // restored below; the depth test and culling stay as set here.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(Program);
    glBindVertexArray(Vao);
    glDrawElements(GL_TRIANGLES, IndexCount, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace r3d
