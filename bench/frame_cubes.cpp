// Frame rate of N cubes in one model buffer, lit by one shadow-casting point
// light, at 1280 x 800: the host's own frame (buffers updated and drawn
// between R3D_Begin and R3D_End, the FPS counter, the swap) with shadows
// Manual and Continuous (every cube drawn into the map every frame), beside
// two floors timed in the same run: an empty frame (clear and present) and a
// bare instanced draw of the same cubes from the same camera. Runs are interleaved so a busy machine slows all four alike.
//
// Usage: frame_cubes <count> [runs] [screenshot.png]
// Prints "renderer <name>", one "frame <mode>/<count> ..." line a mode, and
// one "shading <mode>/<count> <fragment-shader runs> <pixels drawn>" line a
// mode for a single frame.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "Global.h"
#include "Instance.h"
#include "World.h"
#include "bare_draw.h"
#include "bench_scene.h"
#include "cube_mesh.h"
#include "frame_timing.h"
#include "pass_options.h"
#include "r3d.h"
#include "raylib.h"
#include "raymath.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 800;
constexpr float Fov = 70.0f;  // the host's default camera
constexpr double RunBudgetMs = 2000.0;

// Looks straight down on the grid from just high enough to see all of it:
// the cubes fill the view edge to edge.
Camera3D CameraOver(const BenchScene::Grid& grid) {
    float half_depth = 0.5f * grid.spacing * static_cast<float>(grid.Rows());
    float half_width = 0.5f * grid.spacing * static_cast<float>(grid.columns);
    float tan_half = std::tan(0.5f * Fov * DEG2RAD);
    float aspect = static_cast<float>(Width) / Height;
    float distance = std::max(half_depth / tan_half, half_width / (tan_half * aspect));
    float top = 0.5f * static_cast<float>(grid.levels - 1) + 0.5f;
    Camera3D camera{};
    camera.position = {0.0f, top + distance, 0.0f};
    camera.target = {0.0f, 0.0f, 0.0f};
    camera.up = {0.0f, 0.0f, 1.0f};
    camera.fovy = Fov;
    camera.projection = CAMERA_PERSPECTIVE;
    return camera;
}

// The sample game's light, placed over the grid a little off its centre.
void AddLight(const BenchScene::Grid& grid) {
    using BenchScene::Func;
    int id = std::any_cast<int>(BenchScene::Op("Instance.New", {std::string("Light"), std::string("Point")}));
    float offset = grid.spacing * static_cast<float>(grid.columns) / 8.0f;
    Func("Light.SetState", {id, true});
    Func("Light.SetRange", {id, 4096.0f});
    Func("Light.EnableShadow", {id});
    Func("Light.SetPosition", {id, std::vector<float>{-offset, 6.0f, -offset}});
    Func("Light.SetEnergy", {id, 8.0f});
    Func("Light.SetColor", {id, -8705});
    Func("Light.SetSoftness", {id, 20.0f});
    Func("Light.SetShadowUpdateMode", {id, std::string("Manual")});
}

// Continuous here stands for a scene where everything moves: the cubes
// stand still, so the renderer would keep their depth and leave the map as
// it is; with its cache off it draws every cube into the map every frame.
void SetShadowMode(const std::string& mode) {
    r3d::passes::UseShadowCache(mode != "Continuous");
    for (auto& [id, instance] : Instances)
        if (instance.Type == "Light") BenchScene::Func("Light.SetShadowUpdateMode", {id, std::string(mode)});
}

// The instance data as the host's buffer update writes it, for the floor.
BareDraw MakeFloor() {
    int index = World::Buffers::Names["cubes"];
    std::vector<Vector3> positions, scales;
    std::vector<Quaternion> rotations;
    std::vector<Color> colors;
    for (const auto& [slot, position] : World::Buffers::Positions[index]) {
        positions.push_back(*position);
        rotations.push_back(*World::Buffers::Rotations[index][slot]);
        scales.push_back(*World::Buffers::Scales[index][slot]);
        colors.push_back(*World::Buffers::Colors[index][slot]);
    }
    return BareDraw(positions, rotations, scales, colors);
}

// The host's frame loop body, without a module to tick.
void HostFrame() {
    BeginDrawing();
    R3D_Begin(GameCamera);
    World::Buffers::Draw();
    R3D_End();
    DrawFPS(10, 10);
    EndDrawing();
}

void EmptyFrame() {
    BeginDrawing();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EndDrawing();
}

struct Mode {
    Mode(std::string name, std::string shadows, std::function<void()> frame)
        : name(std::move(name)), shadows(std::move(shadows)), frame(std::move(frame)) {}

    std::string name;
    std::string shadows;  // update mode set before the mode's frames, or empty
    std::function<void()> frame;
    int frames = 0;
    std::vector<FrameTiming::Run> runs;
};

// Builds the scene, times every mode and prints the results; its GL objects
// are gone before the window closes.
int Measure(int count, int runs, const std::string& screenshot) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vostrel-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string cube = (dir / "cube.obj").string();
    if (!CubeMesh::WriteObj(cube)) {
        std::fprintf(stderr, "frame_cubes: cannot write %s\n", cube.c_str());
        return 1;
    }

    BenchScene::Reset();
    int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(count * 1.6))));
    BenchScene::Grid grid{count, columns, 1.5f, 4};
    BenchScene::AddModelGrid("cubes", cube, grid);
    AddLight(grid);
    GameCamera = CameraOver(grid);
    BareDraw floor = MakeFloor();
    std::filesystem::remove_all(dir);

    std::string n = "/" + std::to_string(count);
    std::vector<Mode> modes = {
        {"empty" + n, "", EmptyFrame},
        {"bare" + n, "", [&] { BeginDrawing(); floor.Draw(GameCamera); EndDrawing(); }},
        {"manual" + n, "Manual", HostFrame},
        {"continuous" + n, "Continuous", HostFrame},
    };

    // Warm-up: programs built, the Manual map drawn once, caches filled;
    // the last warm-up frame sizes the runs.
    for (Mode& mode : modes) {
        if (!mode.shadows.empty()) SetShadowMode(mode.shadows);
        FrameTiming::MsPerFrame(mode.frame, 3);
        mode.frames = FrameTiming::FramesFor(FrameTiming::MsPerFrame(mode.frame, 1), RunBudgetMs, 10, 100);
    }
    if (!screenshot.empty()) {
        SetShadowMode("Manual");
        BeginDrawing();
        R3D_Begin(GameCamera);
        World::Buffers::Draw();
        R3D_End();
        FrameTiming::SaveBackBuffer(screenshot);
        EndDrawing();
    }

    for (int run = 0; run < runs; ++run)
        for (Mode& mode : modes) {
            if (!mode.shadows.empty()) SetShadowMode(mode.shadows);
            FrameTiming::MsPerFrame(mode.frame, 2);
            mode.runs.push_back(FrameTiming::TimeRun(mode.frame, mode.frames));
        }
    for (const Mode& mode : modes) FrameTiming::Report(mode.name, mode.runs, mode.frames);
    for (Mode& mode : modes) {
        if (!mode.shadows.empty()) SetShadowMode(mode.shadows);
        mode.frame();
        FrameTiming::Shading s = FrameTiming::CountShading(mode.frame);
        std::printf("shading %s %.0f %.0f\n", mode.name.c_str(), s.invocations, s.pixels);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::string screenshot = argc > 3 ? argv[3] : "";

    SetConfigFlags(FLAG_WINDOW_HIGHDPI | FLAG_VSYNC_HINT);
    InitWindow(Width, Height, "Vostrel frame bench");
    R3D_Init(Width, Height);
    std::printf("renderer %s\n", FrameTiming::Renderer().c_str());
    int status = Measure(count, runs, screenshot);
    CloseWindow();
    return status;
}
