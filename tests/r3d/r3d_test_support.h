// Shared set-up for the renderer's screen tests: one hidden 1280 x 800
// window and R3D_Init per test binary, generated model files, frames read
// back from the window, and a fixture that releases what a test made.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "r3d.h"
#include "test_files.h"
#include "raylib.h"
#include "raymath.h"

namespace r3dtest {

constexpr int Width = 1280;
constexpr int Height = 800;

struct Rgb {
    float r, g, b;
    float Sum() const { return r + g + b; }
};

// One copy of a model in an instance buffer.
struct Copy {
    Vector3 position{0, 0, 0};
    Quaternion rotation{0, 0, 0, 1};
    Vector3 scale{1, 1, 1};
    Color color{255, 255, 255, 255};
};

// What R3D_End left in the window, top-left origin.
class Picture {
public:
    static Picture Read();  // the back buffer, right after R3D_End
    Rgb At(int x, int y) const;
    // Mean over a (2r+1)^2 square, clipped to the picture.
    Rgb Around(int x, int y, int r = 3) const;
    int width = 0;
    int height = 0;

private:
    std::vector<unsigned char> rgba_;  // bottom-up rows, as GL reads them
};

// The default test camera: above and behind the origin, looking at it.
Camera3D TestCamera(float fovy = 45.0f);
// Where a world point lands in the window (pixels from the top-left), with
// the camera's perspective as the renderer must apply it.
Vector2 Project(const Camera3D& camera, Vector3 world);

// Model files written on demand into the temporary directory.
std::string CubeObj();  // unit cube at the origin, white, with normals
// Unit cube whose material has diffuse colour `kd`.
std::string ColoredCubeObj(const std::string& name, float r, float g, float b);

// Base fixture: each test's models, buffers and lights are released after
// it, so tests do not see each other's scenes.
class RendererTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    R3D_Model Load(const std::string& path);
    R3D_Light Light(R3D_LightType type);
    // An active directional light from above and a little behind (energy 3),
    // so that colours read clearly.
    R3D_Light Sun();
    // A buffer of capacity `capacity` holding `copies` (written as the host
    // writes them: map flags 1, 2, 4, 8, fill, unmap 15).
    R3D_InstanceBuffer Buffer(int capacity, int flags = 15);
    static void Fill(R3D_InstanceBuffer buffer, const std::vector<Copy>& copies);

    struct Draw {
        R3D_Model model;
        R3D_InstanceBuffer buffer;
        int count;
    };
    // One whole frame: Begin, the draws, End; returns the picture before the
    // swap, and then presents it.
    Picture Render(const Camera3D& camera, const std::vector<Draw>& draws);
    // The same, filling `buffer` with `copies` first and drawing them all.
    Picture RenderCopies(const Camera3D& camera, R3D_Model model, R3D_InstanceBuffer buffer,
                         const std::vector<Copy>& copies);

    // A 20 x 20 white floor slab whose top is at y = 0, from the cube model.
    static Copy Floor();

    R3D_Model cube_{0};

private:
    std::vector<R3D_Model> models_;
    std::vector<R3D_InstanceBuffer> buffers_;
    std::vector<R3D_Light> lights_;
};

}  // namespace r3dtest
