// Renderer demo: draws a scene of its own (instanced cubes and balls under a
// sun, a spot and a point light, all casting shadows) and the sample game's
// view of assets/base.fbx, saving each as a PNG.
//
// Usage: r3d_demo [demo.png [sample_view.png]] [--bench]
//   defaults: build/r3d_demo.png and build/r3d_sample_view.png
//   --bench   also times frames of both scenes and of many instances, and
//             prints the averages.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_support.h"
#include "r3d.h"
#include "tool_args.h"
#include "raylib.h"
#include "raymath.h"

namespace {

// The three vectors models, buffers and instances run in parallel: index i in each describes one
// batch. Add keeps them the same length, and DrawScene relies on it.
struct Scene {
    std::vector<R3D_Model> models;
    std::vector<R3D_InstanceBuffer> buffers;
    std::vector<std::vector<demo::Instance>> instances;
    std::vector<R3D_Light> lights;
    Camera3D camera{};
};

// Submits each batch between R3D_Begin and R3D_End. The callers wrap it in BeginDrawing and
// EndDrawing, so that they can add a screenshot or the frame counter on top before the swap.
void DrawScene(const Scene& s) {
    R3D_Begin(s.camera);
    for (size_t i = 0; i < s.models.size(); ++i)
        demo::SubmitInstances(s.models[i], s.buffers[i], s.instances[i]);
    R3D_End();
}

// Lights are created in the renderer, not in the Scene, so they must be destroyed here or they
// would go on lighting the next scene. The final reset leaves empty lists, so main can reuse the
// variable and a second call finds nothing to free.
void Unload(Scene& s) {
    for (auto& b : s.buffers) R3D_UnloadInstanceBuffer(b);
    for (auto& m : s.models) R3D_UnloadModel(m, true);
    for (auto l : s.lights) R3D_DestroyLight(l);
    s = Scene{};
}

// Hands the model over to the scene, whose Unload frees it. The buffer is sized from the list
// before the move empties it.
void Add(Scene& s, R3D_Model model, std::vector<demo::Instance> list) {
    s.models.push_back(model);
    s.buffers.push_back(R3D_LoadInstanceBuffer((int)list.size(), 15));
    s.instances.push_back(std::move(list));
}

// Needs a running renderer, since it creates lights and instance buffers as well as filling in the
// Scene.
Scene DemoScene(const std::filesystem::path& dir) {
    Scene s;
    R3D_Model ground = demo::GroundModel(dir);
    R3D_Model cube = demo::CubeModel(dir);
    R3D_Model ball = demo::BallModel(dir);
    Add(s, ground, {{{0, 0, 0}, QuaternionIdentity(), {1, 1, 1}, WHITE}});

    std::vector<demo::Instance> cubes;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
            // Cell (4, 4) maps to x = z = 0, directly under the omni light, which leaves 80 cubes
            // of the 81 cells.
            if ((i == 4 && j == 4)) continue;  // room for the point light
            // The remainder 0 to 4 spreads heights from 0.6 to 2.0. For i = 1, j = 0 it is 2, so h
            // = 1.3 and the centre sits at y = 0.65, which rests a centred unit cube on the
            // ground.
            float h = 0.6f + 1.4f * (float)((i * 7 + j * 3) % 5) / 4.0f;
            Vector3 pos{(float)(i - 4) * 1.7f, h * 0.5f, (float)(j - 4) * 1.7f};
            Quaternion rot = QuaternionFromEuler(0.0f, (float)(i * 13 + j * 29) * 0.05f, 0.0f);
            cubes.push_back({pos, rot, {0.9f, h, 0.9f}, demo::Hue((float)(i + j) / 16.0f)});
        }
    Add(s, cube, std::move(cubes));

    std::vector<demo::Instance> balls;
    for (int k = 0; k < 6; ++k) {
        // Six steps of 60 degrees; k stops at 5 because k = 6 would land on the first ball again.
        // For k = 1 the ball is at about x = 4.5, z = 7.8.
        float a = (float)k / 6.0f * 2.0f * PI;
        balls.push_back({{std::cos(a) * 9.0f, 0.6f, std::sin(a) * 9.0f},
                         QuaternionIdentity(), {1.2f, 1.2f, 1.2f}, WHITE});
    }
    Add(s, ball, std::move(balls));

    R3D_Light sun = R3D_CreateLight(R3D_LIGHT_DIR);
    R3D_SetLightDirection(sun, {-0.5f, -1.0f, 0.35f});
    R3D_SetLightColor(sun, {255, 236, 210, 255});
    R3D_SetLightEnergy(sun, 1.2f);
    R3D_EnableShadow(sun);
    R3D_SetShadowSoftness(sun, 2.0f);
    R3D_SetLightActive(sun, true);

    R3D_Light spot = R3D_CreateLight(R3D_LIGHT_SPOT);
    R3D_SetLightPosition(spot, {7.0f, 8.0f, -7.0f});
    // Aims near the middle of the grid: from (7, 8, -7), eight times this vector reaches the
    // ground at about (0.6, 0, 0.2). Moving the light means changing the direction too.
    R3D_SetLightDirection(spot, {-0.8f, -1.0f, 0.9f});
    R3D_SetLightColor(spot, {110, 190, 255, 255});
    R3D_SetLightEnergy(spot, 14.0f);
    R3D_SetLightRange(spot, 30.0f);
    R3D_SetLightInnerCutOff(spot, 14.0f);
    R3D_SetLightOuterCutOff(spot, 24.0f);
    R3D_EnableShadow(spot);
    R3D_SetShadowSoftness(spot, 4.0f);
    R3D_SetLightActive(spot, true);

    R3D_Light omni = R3D_CreateLight(R3D_LIGHT_OMNI);
    // The four nearest cubes are 1.3 or 1.65 high, so at 1.2 the light sits below their tops and
    // throws their shadows outwards.
    R3D_SetLightPosition(omni, {0.0f, 1.2f, 0.0f});
    R3D_SetLightColor(omni, {255, 140, 60, 255});
    R3D_SetLightEnergy(omni, 24.0f);
    R3D_SetLightRange(omni, 10.0f);
    R3D_EnableShadow(omni);
    R3D_SetShadowSoftness(omni, 8.0f);
    R3D_SetLightActive(omni, true);
    s.lights = {sun, spot, omni};

    s.camera = {{-9.0f, 7.5f, -11.0f}, {0.0f, 0.0f, 0.0f}, {0, 1, 0}, 50.0f, CAMERA_PERSPECTIVE};
    return s;
}

// The sample game's scene: base.fbx at the origin, its point light, its camera.
Scene SampleScene(const std::string& baseFbx) {
    Scene s;
    Add(s, R3D_LoadModel(baseFbx.c_str()), {{{0, 0, 0}, QuaternionIdentity(), {1, 1, 1}, WHITE}});
    R3D_Light light = R3D_CreateLight(R3D_LIGHT_OMNI);
    R3D_SetLightDirection(light, {-1.0f, -1.0f, -1.0f});
    R3D_SetLightActive(light, true);
    R3D_SetLightRange(light, 4096.0f);
    R3D_EnableShadow(light);
    R3D_SetLightPosition(light, {-5.0f, 2.0f, -5.0f});
    R3D_SetLightEnergy(light, 8.0f);
    R3D_SetLightColor(light, {255, 255, 221, 255});
    R3D_SetShadowSoftness(light, 20.0f);
    // Nothing in this scene moves, so the shadow map need not be redrawn every frame.
    R3D_SetShadowUpdateMode(light, R3D_SHADOW_UPDATE_MANUAL);
    s.lights = {light};
    // The target is one unit further along z at the same height, giving a level view towards +z.
    s.camera = {{-2.0f, 1.75f, -6.0f}, {-2.0f, 1.75f, -5.0f}, {0, 1, 0}, 70.0f,
                CAMERA_PERSPECTIVE};
    return s;
}

double TimeFrames(const Scene& s, int frames) {
    for (int i = 0; i < 5; ++i) {  // warm-up: shaders, first shadow maps
        BeginDrawing();
        DrawScene(s);
        EndDrawing();
    }
    double start = GetTime();
    for (int i = 0; i < frames; ++i) {
        BeginDrawing();
        DrawScene(s);
        DrawFPS(10, 10);
        EndDrawing();
    }
    return (GetTime() - start) * 1000.0 / frames;
}

// Times the same side * side cubes three ways, so the printed ratios compare like with like: 2 ms
// bare and 3 ms with shadows print as 1.50x.
void ManyInstances(const std::filesystem::path& dir, int side) {
    Scene s;
    R3D_Model cube = demo::CubeModel(dir);
    std::vector<demo::Instance> list;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            list.push_back({{(float)(i - side / 2) * 1.5f, 0.5f, (float)(j - side / 2) * 1.5f},
                            QuaternionFromEuler(0.0f, (float)(i + j) * 0.3f, 0.0f),
                            {1, 1, 1}, demo::Hue((float)((i * side + j) % 97) / 97.0f)});
    int count = (int)list.size();
    // Passed as a copy, because TimeBareInstanced still needs the list below.
    Add(s, cube, list);
    // The distance grows with the grid to keep it in view: side 30 puts the camera at (0, 18,
    // -27), side 100 at (0, 60, -90).
    s.camera = {{0.0f, (float)side * 0.6f, -(float)side * 0.9f}, {0, 0, 0}, {0, 1, 0}, 60.0f,
                CAMERA_PERSPECTIVE};
    const int frames = 60;
    double bare = demo::TimeBareInstanced(list, s.camera, frames);
    R3D_Light sun = R3D_CreateLight(R3D_LIGHT_DIR);
    R3D_SetLightDirection(sun, {-0.4f, -1.0f, 0.3f});
    R3D_SetLightActive(sun, true);
    R3D_EnableShadow(sun);
    s.lights = {sun};
    double manual = TimeFrames(s, frames);
    // Only the update mode changes between the two timings, so their difference is the cost of
    // that mode.
    R3D_SetShadowUpdateMode(sun, R3D_SHADOW_UPDATE_CONTINUOUS);
    double continuous = TimeFrames(s, frames);
    std::printf("%6d cubes: bare %.2f ms, manual shadows %.2f ms (%.2fx), continuous %.2f ms (%.2fx)\n",
                count, bare, manual, manual / bare, continuous, continuous / bare);
    Unload(s);
}

}  // namespace

constexpr const char* Usage =
    "Usage: r3d_demo [demo.png [sample_view.png]] [--bench]\n"
    "Renders a demo scene and the sample game's view, saving each as a PNG\n"
    "(defaults: build/r3d_demo.png and build/r3d_sample_view.png).\n"
    "  --bench   also times frames of both scenes and of many instances, and\n"
    "            prints the averages.\n";

int main(int argc, char** argv) {
    // May end the program here, before a window opens. The limit of 2 matches the two paths read
    // below.
    ToolArgs args = ParseToolArgs(argc, argv, Usage, 2, {"--bench"});
    const std::vector<std::string>& paths = args.operands;
    bool bench = args.flags.contains("--bench");
    std::string demoPng = paths.size() > 0 ? paths[0] : "build/r3d_demo.png";
    std::string samplePng = paths.size() > 1 ? paths[1] : "build/r3d_sample_view.png";

    SetConfigFlags(FLAG_WINDOW_HIGHDPI);
    InitWindow(1280, 800, "R3D demo");
    // The renderer needs the window's graphics context, so R3D_Init comes second and is skipped if
    // there is no window.
    if (!IsWindowReady() || !R3D_Init(1280, 800)) {
        std::fprintf(stderr, "r3d_demo: no window or renderer\n");
        return 1;
    }
    std::filesystem::path dir = demo::TempDir();

    Scene scene = DemoScene(dir);
    BeginDrawing();
    DrawScene(scene);
    // Saved before EndDrawing swaps the buffers, while the finished frame can still be read. The
    // timing runs afterwards, which keeps its frame counter out of the picture.
    bool ok = demo::SaveScreenshot(demoPng);
    EndDrawing();
    if (bench) std::printf("demo scene: %.2f ms per frame\n", TimeFrames(scene, 120));
    Unload(scene);

    scene = SampleScene(VOSTREL_ASSETS_DIR "/base.fbx");
    BeginDrawing();
    DrawScene(scene);
    // The call stands left of && so that the second picture is still attempted when the first one
    // failed.
    ok = demo::SaveScreenshot(samplePng) && ok;
    EndDrawing();
    if (bench) std::printf("sample view: %.2f ms per frame\n", TimeFrames(scene, 200));
    Unload(scene);

    if (bench) {
        ManyInstances(dir, 30);
        ManyInstances(dir, 100);
    }
    // Comes last because ManyInstances still builds its cube model with this directory.
    std::filesystem::remove_all(dir);
    CloseWindow();
    return ok ? 0 : 1;
}
