// Frame rate of a game as a new user writes one, at 1280 x 800: a ring of
// 512 cubes in one buffer, each moved and turned every tick through the
// client API (1,024 bridge calls, plus the orbiting light's), four pillars,
// the sample's model, and one directional, one spot and one omni light, all
// casting soft shadows (the omni light orbits with Continuous updates, the
// others are Manual). The host's own frame, drawn from two cameras: outside
// the ring looking at it, and inside it with half the cubes behind. Each
// camera is timed at full scale, at render scale 0.75 and with the
// automatic scale under a 25 ms target, the game's settings a player on a
// weak machine would pick. The automatic scale's runs follow the others,
// one camera at a time, as it goes on from frame to frame in a game.
//
// Usage: frame_game [runs] [screenshot-prefix]
// Prints "renderer <name>"; per camera "frame game-<camera> ..." (as the other
// harnesses), the same for "game-<camera>-s75" and "game-<camera>-auto",
// "autoscale game-<camera> <scale>" (where the automatic scale was at the
// end of its last run), "split game-<camera> <tick> <buffers> <upload>
// <shadows> <scene> <post> <frame>" (medians, ms, of frames whose renderer
// waited after each pass; see r3d::passes) and "shading game-<camera>
// <runs> <pixels>". With a prefix, <prefix>-<camera>.png holds one frame,
// and <prefix>-<camera>-s75.png one at scale 0.75.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "Game.h"
#include "Global.h"
#include "World.h"
#include "bench_scene.h"
#include "cube_mesh.h"
#include "frame_timing.h"
#include "pass_times.h"
#include "r3d.h"
#include "raylib.h"
#include "resource_dir.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 800;
constexpr int RingCubes = 512;
constexpr float RingRadius = 8.5f;
constexpr float Step = 1.0f / 60.0f;  // game time a tick, fixed so runs draw alike
constexpr int WarmupFrames = 20;
constexpr int FramesPerRun = 60;
constexpr int SplitFrames = 30;
constexpr float ReducedScale = 0.75f;
constexpr float TargetMs = 25.0f;
// Frames the automatic scale gets to settle from full scale (and to probe a
// step up once), before its runs.
constexpr int SettleFrames = 400;

using Floats = std::vector<float>;

// The game module's code: only the client API, as a module would call it.
class RealGame {
public:
    void Init(const std::string& cube, const std::string& base) {
        Game::LoadModel("ring", cube, RingCubes);
        for (int i = 0; i < RingCubes; ++i) {
            Game::Model m("ring");
            m.SetScale({0.45f, 0.45f, 0.45f});
            // 0xRRGGBBAA: hues around the ring.
            int r = 80 + (i * 7) % 170, g = 90 + (i * 13) % 150, b = 120 + (i * 29) % 130;
            m.SetColor(static_cast<int>((unsigned)r << 24 | (unsigned)g << 16 | (unsigned)b << 8 | 0xFFu));
            frames_.push_back(m.Get("CFrame"));
        }
        Game::LoadModel("pillar", cube, 4);
        for (int k = 0; k < 4; ++k) {
            Game::Model p("pillar");
            p.SetScale({1.0f, 5.0f, 1.0f});
            p.MoveTo({(k & 1) ? 6.0f : -6.0f, 2.5f, (k & 2) ? 6.0f : -6.0f});
            p.SetColor(-1);
        }
        Game::LoadModel("base", base, 4);
        Game::Model scene("base");
        scene.SetScale({1.0f, 1.0f, 1.0f});
        scene.MoveTo({0.0f, 0.0f, 0.0f});
        scene.SetColor(-1);

        Game::Light sun("Global");
        sun.SetDirection({-0.45f, -1.0f, -0.3f});
        sun.SetColor(-1);
        sun.SetEnergy(2.0f);
        sun.SetState(true);
        sun.EnableShadow();
        sun.SetSoftness(20.0f);
        sun.SetShadowUpdateMode("Manual");

        Game::Light spot("Spot");
        spot.SetPosition({7.0f, 8.0f, -7.0f});
        spot.SetDirection({-7.0f, -8.0f, 7.0f});
        spot.SetColor(-8705);
        spot.SetEnergy(20.0f);
        spot.SetRange(40.0f);
        Game::Bridge::Func("Light.SetInnerCutoff", {spot.id, 20.0f});
        Game::Bridge::Func("Light.SetOuterCutoff", {spot.id, 30.0f});
        spot.SetState(true);
        spot.EnableShadow();
        spot.SetSoftness(20.0f);
        spot.SetShadowUpdateMode("Manual");

        omni_ = Game::Light("Point");
        omni_.SetColor(-1996554241);  // 0x890AFFFF: a blue light
        omni_.SetEnergy(6.0f);
        omni_.SetRange(25.0f);
        omni_.SetState(true);
        omni_.EnableShadow();
        omni_.SetSoftness(20.0f);
        omni_.SetShadowUpdateMode("Continuous");
        Tick();
    }

    // Every cube moves along the ring and turns; the omni light orbits.
    void Tick() {
        time_ += Step;
        for (int i = 0; i < RingCubes; ++i) {
            float a = 6.2831853f * static_cast<float>(i) / RingCubes + 0.1f * time_;
            float bob = 0.3f + 0.25f * std::sin(2.0f * time_ + 0.37f * static_cast<float>(i));
            Game::Bridge::Func("CFrame.MoveTo",
                               {frames_[i], Floats{RingRadius * std::cos(a), bob, RingRadius * std::sin(a)}});
            Game::Bridge::Func("CFrame.RotateTo",
                               {frames_[i], Floats{time_ + 0.1f * static_cast<float>(i), 0.7f * time_, 0.0f}});
        }
        omni_.SetPosition({5.0f * std::cos(0.8f * time_), 3.0f, 5.0f * std::sin(0.8f * time_)});
    }

private:
    std::vector<std::any*> frames_;
    Game::Light omni_{0};
    float time_ = 0.0f;
};

RealGame Module;

Camera3D MakeCamera(Vector3 position, Vector3 target) {
    Camera3D camera{};
    camera.position = position;
    camera.target = target;
    camera.up = {0.0f, 1.0f, 0.0f};
    camera.fovy = 70.0f;
    camera.projection = CAMERA_PERSPECTIVE;
    return camera;
}

// The host's frame loop body, with the module's tick.
void HostFrame() {
    BeginDrawing();
    R3D_Begin(GameCamera);
    World::Buffers::Draw();
    R3D_End();
    Module.Tick();
    DrawFPS(10, 10);
    EndDrawing();
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Frames with the renderer waiting after each pass: medians of each part.
void Split(const std::string& name) {
    using clock = std::chrono::steady_clock;
    std::vector<double> tick, buffers, upload, shadows, scene, post, frame;
    r3d::passes::EnableTiming(true);
    for (int i = 0; i < SplitFrames; ++i) {
        auto start = clock::now();
        BeginDrawing();
        R3D_Begin(GameCamera);
        auto t = clock::now();
        World::Buffers::Draw();
        buffers.push_back(MsSince(t));
        R3D_End();
        t = clock::now();
        Module.Tick();
        tick.push_back(MsSince(t));
        DrawFPS(10, 10);
        EndDrawing();
        frame.push_back(MsSince(start));
        const r3d::passes::Times& p = r3d::passes::Last();
        upload.push_back(p.upload);
        shadows.push_back(p.shadows);
        scene.push_back(p.scene);
        post.push_back(p.post);
    }
    r3d::passes::EnableTiming(false);
    using FrameTiming::Median;
    std::printf("split %s %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", name.c_str(), Median(tick), Median(buffers),
                Median(upload), Median(shadows), Median(scene), Median(post), Median(frame));
    std::fflush(stdout);
}

struct View {
    std::string name;
    Camera3D camera;
    std::vector<FrameTiming::Run> runs;
    std::vector<FrameTiming::Run> reduced;    // at ReducedScale
    std::vector<FrameTiming::Run> automatic;  // following TargetMs
    float autoScale = 1.0f;                   // where the automatic scale was at the end
};

void SaveFrame(const std::string& path) {
    BeginDrawing();
    R3D_Begin(GameCamera);
    World::Buffers::Draw();
    R3D_End();
    FrameTiming::SaveBackBuffer(path);
    EndDrawing();
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Absolute: start-up moves into the assets directory.
    std::string prefix = argc > 2 ? std::filesystem::absolute(argv[2]).string() : "";

    SetConfigFlags(FLAG_WINDOW_HIGHDPI | FLAG_VSYNC_HINT);
    InitWindow(Width, Height, "Vostrel real-game bench");
    R3D_Init(Width, Height);
    SearchAndSetResourceDir("assets");
    std::printf("renderer %s\n", FrameTiming::Renderer().c_str());

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vostrel-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string cube = (dir / "cube.obj").string();
    if (!CubeMesh::WriteObj(cube)) {
        std::fprintf(stderr, "frame_game: cannot write %s\n", cube.c_str());
        return 1;
    }
    BenchScene::Reset();
    Module.Init(cube, "base.fbx");
    std::filesystem::remove_all(dir);

    std::vector<View> views = {
        {"game-outside", MakeCamera({0.0f, 7.0f, -19.0f}, {0.0f, 0.5f, 0.0f}), {}, {}, {}, 1.0f},
        {"game-inside", MakeCamera({0.0f, 1.8f, -1.0f}, {0.0f, 1.2f, 10.0f}), {}, {}, {}, 1.0f},
    };
    for (View& view : views) {
        GameCamera = view.camera;
        FrameTiming::MsPerFrame(HostFrame, WarmupFrames);
    }
    // Runs interleaved so a busy machine slows every view and scale alike.
    for (int run = 0; run < runs; ++run)
        for (View& view : views) {
            GameCamera = view.camera;
            R3D_SetRenderScale(1.0f);
            FrameTiming::MsPerFrame(HostFrame, 2);
            view.runs.push_back(FrameTiming::TimeRun(HostFrame, FramesPerRun));
            R3D_SetRenderScale(ReducedScale);
            FrameTiming::MsPerFrame(HostFrame, 2);
            view.reduced.push_back(FrameTiming::TimeRun(HostFrame, FramesPerRun));
        }
    // The automatic scale one view at a time, going on from run to run as in
    // a game: from full scale, settled, then timed where it went.
    for (View& view : views) {
        GameCamera = view.camera;
        R3D_SetRenderScale(1.0f);
        R3D_SetAutoScale(TargetMs);
        // A single run is the test command's smoke run: a short settle.
        FrameTiming::MsPerFrame(HostFrame, runs > 1 ? SettleFrames : WarmupFrames);
        for (int run = 0; run < runs; ++run) view.automatic.push_back(FrameTiming::TimeRun(HostFrame, FramesPerRun));
        view.autoScale = R3D_GetRenderScale();
        R3D_SetRenderScale(1.0f);
    }
    for (View& view : views) {
        FrameTiming::Report(view.name, view.runs, FramesPerRun);
        FrameTiming::Report(view.name + "-s75", view.reduced, FramesPerRun);
        FrameTiming::Report(view.name + "-auto", view.automatic, FramesPerRun);
        std::printf("autoscale %s %.2f\n", view.name.c_str(), view.autoScale);
        std::fflush(stdout);
        GameCamera = view.camera;
        Split(view.name);
        FrameTiming::Shading s = FrameTiming::CountShading(HostFrame);
        std::printf("shading %s %.0f %.0f\n", view.name.c_str(), s.invocations, s.pixels);
        if (!prefix.empty()) {
            SaveFrame(prefix + "-" + view.name.substr(5) + ".png");
            R3D_SetRenderScale(ReducedScale);
            SaveFrame(prefix + "-" + view.name.substr(5) + "-s75.png");
            R3D_SetRenderScale(1.0f);
        }
    }
    CloseWindow();
    return 0;
}
