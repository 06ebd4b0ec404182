// The unit cube the frame harness draws: one mesh, written as an OBJ file for
// the renderer and kept as arrays for the bare draw, so both draw the same
// 24 vertices and 12 triangles.
#pragma once

#include <array>
#include <string>

namespace CubeMesh {

// Position then normal, per vertex: four per face, faces outward, CCW.
extern const std::array<float, 24 * 6> Vertices;
extern const std::array<unsigned int, 36> Indices;

// Writes the cube as an OBJ file at `path`; false when it cannot.
bool WriteObj(const std::string& path);

}  // namespace CubeMesh
