// Frame rate of a game as a new user writes one, at 1280 x 800: a ring of
// 512 cubes in one buffer, each moved and turned every tick through the
// client API (1,024 bridge calls, plus the orbiting light's), four pillars,
// the sample's model, and one directional, one spot and one omni light, all
// casting soft shadows (the omni light orbits with Continuous updates; the
// others are Manual, or, in the every-frame set-up, Continuous too). The
// host's own frame, drawn from two cameras: outside the ring looking at it,
// and inside it with half the cubes behind.
//
// Three set-ups, their runs interleaved: "game" (directional and spot maps
// Manual), "every" (all three maps Continuous, the renderer keeping what
// stands still) and "whole" (all Continuous with every caster drawn into
// every map each frame, r3d::passes::UseShadowCache(false)). The "game"
// set-up is also timed at render scale 0.75 and with the automatic scale
// under a 25 ms target, the game's settings a player on a weak machine
// would pick; the automatic scale's runs follow the others, one camera at a
// time, as it goes on from frame to frame in a game.
//
// Usage: frame_game [runs] [screenshot-prefix]
// Prints "renderer <name>"; per set-up and camera, <name> being
// <set-up>-<camera>: "frame <name> ..." (as the other harnesses), the same
// for "game-<camera>-s75" and "game-<camera>-auto", "autoscale
// game-<camera> <scale>" (where the automatic scale was at the end of its
// last run), "split <name> <tick> <buffers> <upload> <shadows> <scene>
// <post> <frame>" (medians, ms, of frames whose renderer waited after each
// pass; see r3d::passes), per shadow map "map <name> <kind> <ms> <restore
// ms> <vertices> <copies> <views drawn> <vertex-only ms>" (the last from
// frames whose shadow passes discarded their fill), per map and buffer
// "group <name> <kind> <buffer> <ms> <vertices> <copies>" (medians), and
// "shading <name> <runs> <pixels>". With a prefix, <prefix>-<camera>.png
// holds one frame of the first set-up, and <prefix>-<camera>-s75.png one at
// scale 0.75.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "Game.h"
#include "Global.h"
#include "World.h"
#include "bench_scene.h"
#include "cube_mesh.h"
#include "frame_timing.h"
#include "pass_options.h"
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

        sun_ = Game::Light("Global");
        Game::Light& sun = sun_;
        sun.SetDirection({-0.45f, -1.0f, -0.3f});
        sun.SetColor(-1);
        sun.SetEnergy(2.0f);
        sun.SetState(true);
        sun.EnableShadow();
        sun.SetSoftness(20.0f);
        sun.SetShadowUpdateMode("Manual");

        spot_ = Game::Light("Spot");
        Game::Light& spot = spot_;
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

    // The directional and spot maps drawn every frame, or only once.
    void EveryFrame(bool on) {
        sun_.SetShadowUpdateMode(on ? "Continuous" : "Manual");
        spot_.SetShadowUpdateMode(on ? "Continuous" : "Manual");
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
    Game::Light sun_{0};
    Game::Light spot_{0};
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

const char* KindName(int kind) {
    static const char* const names[] = {"directional", "spot", "omni"};
    return kind >= 0 && kind < 3 ? names[kind] : "?";
}

// The buffer that draws model `id`.
std::string BufferOf(unsigned int id) {
    for (const auto& [name, index] : World::Buffers::Names)
        if (World::Buffers::Models[index].id == id) return name;
    return "?";
}

// One timed frame as the host draws it; the parts of the frame in ms.
struct TimedFrame {
    double tick, buffers, frame;
};
TimedFrame TimedHostFrame() {
    using clock = std::chrono::steady_clock;
    TimedFrame f{};
    auto start = clock::now();
    BeginDrawing();
    R3D_Begin(GameCamera);
    auto t = clock::now();
    World::Buffers::Draw();
    f.buffers = MsSince(t);
    R3D_End();
    t = clock::now();
    Module.Tick();
    f.tick = MsSince(t);
    DrawFPS(10, 10);
    EndDrawing();
    f.frame = MsSince(start);
    return f;
}

// Frames with the renderer waiting after each pass: medians of each part,
// then of each shadow map; in more frames, of each buffer's casters in each
// map (waiting after each, which slows them), and of each map with the
// shadow passes' fill discarded (their vertex work alone).
void Split(const std::string& name) {
    std::vector<double> tick, buffers, upload, shadows, scene, post, frame;
    struct MapRow {
        std::vector<double> ms, restore, vertices, copies, views, vertexOnly;
    };
    std::map<int, MapRow> maps;  // by kind
    std::map<std::pair<int, std::string>, MapRow> groups;
    r3d::passes::EnableTiming(true);
    for (int i = 0; i < SplitFrames; ++i) {
        TimedFrame f = TimedHostFrame();
        tick.push_back(f.tick);
        buffers.push_back(f.buffers);
        frame.push_back(f.frame);
        const r3d::passes::Times& p = r3d::passes::Last();
        upload.push_back(p.upload);
        shadows.push_back(p.shadows);
        scene.push_back(p.scene);
        post.push_back(p.post);
        for (const r3d::passes::MapTime& m : p.maps) {
            MapRow& row = maps[m.kind];
            row.ms.push_back(m.ms);
            row.restore.push_back(m.restoreMs);
            row.vertices.push_back((double)m.vertices);
            row.copies.push_back(m.casters);
            row.views.push_back(m.faces);
        }
    }
    r3d::passes::TimeCasterGroups(true);
    for (int i = 0; i < SplitFrames; ++i) {
        TimedHostFrame();
        for (const r3d::passes::MapTime& m : r3d::passes::Last().maps)
            for (const r3d::passes::GroupTime& g : m.groups) {
                MapRow& group = groups[{m.kind, BufferOf(g.model)}];
                group.ms.push_back(g.ms);
                group.vertices.push_back((double)g.vertices);
                group.copies.push_back(g.copies);
            }
    }
    r3d::passes::TimeCasterGroups(false);
    r3d::passes::DiscardShadowFill(true);
    for (int i = 0; i < SplitFrames; ++i) {
        TimedHostFrame();
        for (const r3d::passes::MapTime& m : r3d::passes::Last().maps) maps[m.kind].vertexOnly.push_back(m.ms);
    }
    r3d::passes::DiscardShadowFill(false);
    r3d::passes::EnableTiming(false);
    // The maps hold nothing drawn while the fill was discarded.
    for (int i = 0; i < 3; ++i) HostFrame();
    using FrameTiming::Median;
    auto median = [](const std::vector<double>& v) { return v.empty() ? 0.0 : Median(v); };
    std::printf("split %s %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", name.c_str(), Median(tick), Median(buffers),
                Median(upload), Median(shadows), Median(scene), Median(post), Median(frame));
    for (const auto& [kind, row] : maps)
        std::printf("map %s %s %.3f %.3f %.0f %.0f %.0f %.3f\n", name.c_str(), KindName(kind), median(row.ms),
                    median(row.restore), median(row.vertices), median(row.copies), median(row.views),
                    median(row.vertexOnly));
    for (const auto& [key, row] : groups)
        std::printf("group %s %s %s %.3f %.0f %.0f\n", name.c_str(), KindName(key.first), key.second.c_str(),
                    median(row.ms), median(row.vertices), median(row.copies));
    std::fflush(stdout);
}

struct View {
    std::string name;
    Camera3D camera;
};

void SaveFrame(const std::string& path) {
    BeginDrawing();
    R3D_Begin(GameCamera);
    World::Buffers::Draw();
    R3D_End();
    FrameTiming::SaveBackBuffer(path);
    EndDrawing();
}

// How the shadow maps are drawn.
struct SetUp {
    std::string name;
    bool everyFrame;  // directional and spot maps Continuous
    bool cache;       // what stands still kept between frames
};

void Use(const SetUp& setup) {
    Module.EveryFrame(setup.everyFrame);
    r3d::passes::UseShadowCache(setup.cache);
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

    const std::vector<View> views = {
        {"outside", MakeCamera({0.0f, 7.0f, -19.0f}, {0.0f, 0.5f, 0.0f})},
        {"inside", MakeCamera({0.0f, 1.8f, -1.0f}, {0.0f, 1.2f, 10.0f})},
    };
    const std::vector<SetUp> setups = {{"game", false, true}, {"every", true, true}, {"whole", true, false}};
    const SetUp& game = setups.front();
    std::map<std::string, std::vector<FrameTiming::Run>> timed;
    std::map<std::string, float> autoScale;  // where the automatic scale was at the end
    for (const SetUp& setup : setups)
        for (const View& view : views) {
            Use(setup);
            GameCamera = view.camera;
            FrameTiming::MsPerFrame(HostFrame, WarmupFrames);
        }
    // Runs interleaved so a busy machine slows every set-up, view and scale
    // alike. A change of set-up, camera or scale is drawn a few frames
    // before the run: a moved camera refits the directional map, and the
    // maps' still depth is drawn again a frame after.
    for (int run = 0; run < runs; ++run)
        for (const SetUp& setup : setups)
            for (const View& view : views) {
                const std::string name = setup.name + "-" + view.name;
                Use(setup);
                GameCamera = view.camera;
                R3D_SetRenderScale(1.0f);
                FrameTiming::MsPerFrame(HostFrame, 3);
                timed[name].push_back(FrameTiming::TimeRun(HostFrame, FramesPerRun));
                if (&setup != &game) continue;
                R3D_SetRenderScale(ReducedScale);
                FrameTiming::MsPerFrame(HostFrame, 3);
                timed[name + "-s75"].push_back(FrameTiming::TimeRun(HostFrame, FramesPerRun));
                R3D_SetRenderScale(1.0f);
            }
    // The automatic scale one view at a time, going on from run to run as in
    // a game: from full scale, settled, then timed where it went.
    Use(game);
    for (const View& view : views) {
        const std::string name = game.name + "-" + view.name;
        GameCamera = view.camera;
        R3D_SetRenderScale(1.0f);
        R3D_SetAutoScale(TargetMs);
        // A single run is the test command's smoke run: a short settle.
        FrameTiming::MsPerFrame(HostFrame, runs > 1 ? SettleFrames : WarmupFrames);
        for (int run = 0; run < runs; ++run)
            timed[name + "-auto"].push_back(FrameTiming::TimeRun(HostFrame, FramesPerRun));
        autoScale[name] = R3D_GetRenderScale();
        R3D_SetRenderScale(1.0f);  // and the automatic scale off
    }
    for (const SetUp& setup : setups)
        for (const View& view : views) {
            const std::string name = setup.name + "-" + view.name;
            Use(setup);
            GameCamera = view.camera;
            FrameTiming::MsPerFrame(HostFrame, 3);
            FrameTiming::Report(name, timed[name], FramesPerRun);
            if (&setup == &game) {
                FrameTiming::Report(name + "-s75", timed[name + "-s75"], FramesPerRun);
                FrameTiming::Report(name + "-auto", timed[name + "-auto"], FramesPerRun);
                std::printf("autoscale %s %.2f\n", name.c_str(), autoScale[name]);
                std::fflush(stdout);
            }
            Split(name);
            FrameTiming::Shading s = FrameTiming::CountShading(HostFrame);
            std::printf("shading %s %.0f %.0f\n", name.c_str(), s.invocations, s.pixels);
            if (!prefix.empty() && &setup == &game) {
                SaveFrame(prefix + "-" + view.name + ".png");
                R3D_SetRenderScale(ReducedScale);
                SaveFrame(prefix + "-" + view.name + "-s75.png");
                R3D_SetRenderScale(1.0f);
            }
        }
    CloseWindow();
    return 0;
}
