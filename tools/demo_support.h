// Helpers for the renderer demo: generated models, instance submission the
// way the host does it, screenshots, and a bare instanced draw to compare
// frame costs against.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "r3d.h"

namespace demo {

struct Instance {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Color color;
};

std::filesystem::path TempDir();
R3D_Model GroundModel(const std::filesystem::path& dir);  // 30 x 30 slab, top at y = 0
R3D_Model CubeModel(const std::filesystem::path& dir);    // unit cube, centred
R3D_Model BallModel(const std::filesystem::path& dir);    // metal ball, radius 0.5

Color Hue(float h);  // saturated colour around the wheel, h in [0, 1)

// Maps flags 1, 2, 4, 8, fills elements 0..n-1, unmaps 15, draws n copies.
void SubmitInstances(R3D_Model model, R3D_InstanceBuffer buffer, const std::vector<Instance>& list);

// Reads the window's back buffer and writes it as PNG, top row first.
bool SaveScreenshot(const std::string& path);

// Milliseconds per frame of the simplest instanced draw of the unit cube:
// upload, one draw call, unlit, no shadows, swap.
double TimeBareInstanced(const std::vector<Instance>& list, Camera3D camera, int frames);

}  // namespace demo
