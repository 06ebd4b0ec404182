// The first frame of a new light set-up: the renderer builds the scene
// program for a set-up of lights on the first frame that draws it. This
// harness changes the set-up step by step and times the first frame after
// each change against steady frames of the same set-up, in CPU time of the
// whole process (the rasteriser's threads included). A set-up's program is
// built once a process, so each run is a process of its own; run it with
// MESA_SHADER_CACHE_DISABLE=true for a machine's first run, without for a
// warm shader cache.
//
// Usage: frame_light_setup
// Prints "renderer <name>" and one line a step:
// "setup <step> <first frame CPU ms> <steady CPU ms a frame>".
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cube_mesh.h"
#include "frame_timing.h"
#include "r3d.h"
#include "raylib.h"

namespace {

constexpr int SteadyFrames = 10;

R3D_Model Cube{0};
R3D_InstanceBuffer Copies{};
int CopyCount = 0;
const Camera3D View{{0.0f, 8.0f, 14.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 70.0f,
                    CAMERA_PERSPECTIVE};

void Frame() {
    BeginDrawing();
    R3D_Begin(View);
    R3D_DrawModelInstanced(Cube, Copies, CopyCount);
    R3D_End();
    EndDrawing();
}

// A floor slab and a row of cubes standing on it.
void BuildScene() {
    std::filesystem::path obj = std::filesystem::temp_directory_path() / "frame_light_setup_cube.obj";
    CubeMesh::WriteObj(obj.string());
    Cube = R3D_LoadModel(obj.string().c_str());
    std::vector<Vector3> positions{{0.0f, -0.5f, 0.0f}};
    std::vector<Vector3> scales{{20.0f, 1.0f, 20.0f}};
    for (int i = -3; i <= 3; ++i) {
        positions.push_back({2.0f * static_cast<float>(i), 0.5f, 0.0f});
        scales.push_back({1.0f, 1.0f, 1.0f});
    }
    CopyCount = static_cast<int>(positions.size());
    Copies = R3D_LoadInstanceBuffer(CopyCount, 15);
    auto* p = static_cast<Vector3*>(R3D_MapInstances(Copies, R3D_INSTANCE_POSITION));
    auto* r = static_cast<Quaternion*>(R3D_MapInstances(Copies, R3D_INSTANCE_ROTATION));
    auto* s = static_cast<Vector3*>(R3D_MapInstances(Copies, R3D_INSTANCE_SCALE));
    auto* c = static_cast<Color*>(R3D_MapInstances(Copies, R3D_INSTANCE_COLOR));
    for (int i = 0; i < CopyCount; ++i) {
        p[i] = positions[i];
        r[i] = {0.0f, 0.0f, 0.0f, 1.0f};
        s[i] = scales[i];
        c[i] = {255, 255, 255, 255};
    }
    R3D_UnmapInstances(Copies, 15);
}

void Step(const char* name) {
    FrameTiming::Run first = FrameTiming::TimeRun(Frame, 1);
    FrameTiming::TimeRun(Frame, 3);
    FrameTiming::Run steady = FrameTiming::TimeRun(Frame, SteadyFrames);
    std::printf("setup %s %.1f %.1f\n", name, first.cpu_ms, steady.cpu_ms);
    std::fflush(stdout);
}

}  // namespace

int main() {
    InitWindow(1280, 800, "frame_light_setup");
    R3D_Init(1280, 800);
    std::printf("renderer %s\n", FrameTiming::Renderer().c_str());
    BuildScene();

    R3D_Light omni = R3D_CreateLight(R3D_LIGHT_OMNI);
    R3D_SetLightPosition(omni, {2.0f, 6.0f, 2.0f});
    R3D_SetLightRange(omni, 100.0f);
    R3D_SetShadowSoftness(omni, 20.0f);
    R3D_EnableShadow(omni);
    R3D_SetLightActive(omni, true);
    Step("start:soft-omni");

    R3D_Light spot = R3D_CreateLight(R3D_LIGHT_SPOT);
    R3D_SetLightPosition(spot, {-3.0f, 5.0f, 3.0f});
    R3D_SetLightDirection(spot, {0.5f, -1.0f, -0.5f});
    R3D_SetLightActive(spot, true);
    Step("new:spot-on");
    R3D_SetLightActive(spot, false);
    Step("known:spot-off");
    R3D_SetLightActive(spot, true);
    Step("known:spot-on");
    R3D_SetLightActive(omni, false);
    Step("new:omni-off");

    CloseWindow();
    return 0;
}
