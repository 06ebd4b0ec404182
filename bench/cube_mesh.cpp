/*
 * Expands a table of six faces into interleaved vertices and triangle indices, and can write the
 * same arrays as an OBJ file. Corners are repeated per face because the three faces meeting at one
 * need different normals.
 */
#include "cube_mesh.h"

#include <fstream>

namespace CubeMesh {

namespace {

// Each face: its normal and its four corners, counter-clockwise seen from
// outside.
struct Face {
    float n[3];
    float c[4][3];
};

constexpr Face Faces[6] = {
    {{1, 0, 0}, {{.5f, -.5f, .5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {.5f, .5f, .5f}}},
    {{-1, 0, 0}, {{-.5f, -.5f, -.5f}, {-.5f, -.5f, .5f}, {-.5f, .5f, .5f}, {-.5f, .5f, -.5f}}},
    {{0, 1, 0}, {{-.5f, .5f, .5f}, {.5f, .5f, .5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f}}},
    {{0, -1, 0}, {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, -.5f, .5f}, {-.5f, -.5f, .5f}}},
    {{0, 0, 1}, {{-.5f, -.5f, .5f}, {.5f, -.5f, .5f}, {.5f, .5f, .5f}, {-.5f, .5f, .5f}}},
    {{0, 0, -1}, {{.5f, -.5f, -.5f}, {-.5f, -.5f, -.5f}, {-.5f, .5f, -.5f}, {.5f, .5f, -.5f}}},
};

// Vertex f * 4 + k takes six floats, position then normal: face 2, corner 1 is vertex 9, floats 54
// to 59.
constexpr std::array<float, 24 * 6> MakeVertices() {
    std::array<float, 24 * 6> v{};
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 3; ++i) {
                v[(f * 4 + k) * 6 + i] = Faces[f].c[k][i];
                v[(f * 4 + k) * 6 + 3 + i] = Faces[f].n[i];
            }
    return v;
}

// Splits each quad along its 0-2 diagonal, keeping the winding: face 2 gives 8, 9, 10 and 8, 10,
// 11.
constexpr std::array<unsigned int, 36> MakeIndices() {
    std::array<unsigned int, 36> idx{};
    for (unsigned int f = 0; f < 6; ++f) {
        const unsigned int quad[6] = {0, 1, 2, 0, 2, 3};
        for (unsigned int k = 0; k < 6; ++k) idx[f * 6 + k] = f * 4 + quad[k];
    }
    return idx;
}

}  // namespace

const std::array<float, 24 * 6> Vertices = MakeVertices();
const std::array<unsigned int, 36> Indices = MakeIndices();

bool WriteObj(const std::string& path) {
    std::ofstream out(path);
    // Each vertex writes one v and one vn, so a single index serves both; the first triangle reads
    // "f 1//1 2//2 3//3".
    for (int v = 0; v < 24; ++v)
        out << "v " << Vertices[v * 6] << ' ' << Vertices[v * 6 + 1] << ' ' << Vertices[v * 6 + 2]
            << "\nvn " << Vertices[v * 6 + 3] << ' ' << Vertices[v * 6 + 4] << ' '
            << Vertices[v * 6 + 5] << '\n';
    for (int t = 0; t < 12; ++t) {
        out << 'f';
        for (int k = 0; k < 3; ++k) {
            unsigned int i = Indices[t * 3 + k] + 1;  // OBJ counts from 1
            out << ' ' << i << "//" << i;
        }
        out << '\n';
    }
    // A failed open turns the writes above into no-ops and still shows here.
    return static_cast<bool>(out);
}

}  // namespace CubeMesh
