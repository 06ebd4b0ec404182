// The floor a lit frame is measured against: the same cubes drawn with one
// instanced call of the plainest program there is (transform, one colour),
// after uploading the same 44 bytes a cube the host uploads each frame. No
// lighting, no shadows, no off-screen target: clear, upload, draw, present.
#pragma once

#include <vector>

#include "raylib.h"

class BareDraw {
public:
    // Instance data as the host's buffers hold it, one element a cube.
    BareDraw(std::vector<Vector3> positions, std::vector<Quaternion> rotations,
             std::vector<Vector3> scales, std::vector<Color> colors);
    ~BareDraw();
    BareDraw(const BareDraw&) = delete;
    BareDraw& operator=(const BareDraw&) = delete;

    // Draws one frame from `camera` at the window's size, without presenting.
    void Draw(const Camera3D& camera);

private:
    std::vector<Vector3> positions_;
    std::vector<Quaternion> rotations_;
    std::vector<Vector3> scales_;
    std::vector<Color> colors_;
    unsigned int program_ = 0;
    int view_proj_ = -1;
    unsigned int vao_ = 0;
    unsigned int mesh_[2] = {};      // vertices, indices
    unsigned int instances_[4] = {}; // position, rotation, scale, colour
};
