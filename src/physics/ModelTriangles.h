// The triangles of a model as the renderer draws it: a file read with the
// same steps (node transforms baked in, faces split into triangles), or one
// of the renderer's built-in shapes made the same way. The collision world
// builds one shape from them per model buffer.
#pragma once

#include <string>
#include <vector>

namespace Physics {

struct ModelTriangles {
    std::vector<float> vertices;  // x, y, z for each vertex
    std::vector<int> indices;     // three a triangle, counter-clockwise seen from outside

    bool Empty() const { return indices.empty(); }
};

// The triangles of the model file or built-in shape at `path`; none for a
// file that cannot be read or holds no faces (points and lines are dropped).
ModelTriangles LoadModelTriangles(const std::string& path);

}  // namespace Physics
