// Frame rate of the sample game: the host's start-up and frame loop exactly
// as the host runs them, with the real renderer and the real module
// (libgame.so beside this program), timed with GetTime() over whole frames.
//
// Usage: frame_sample [runs] [screenshot.png]
// Prints "renderer <name>", "frame sample ..." and "shading sample <runs>
// <pixels>" (fragment-shader runs and pixels drawn in one frame).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameCall.h"
#include "Global.h"
#include "Loader.h"
#include "World.h"
#include "frame_timing.h"
#include "r3d.h"
#include "raylib.h"
#include "resource_dir.h"

namespace {

constexpr int WarmupFrames = 30;
constexpr int FramesPerRun = 100;

// One frame as the host draws it; with a path, the back buffer is saved as
// a PNG before it is presented.
void Frame(const std::string& screenshot = "") {
    BeginDrawing();
    R3D_Begin(GameCamera);
    World::Buffers::Draw();
    R3D_End();
    CallGame(game_tick);
    DrawFPS(10, 10);
    if (!screenshot.empty()) FrameTiming::SaveBackBuffer(screenshot);
    EndDrawing();
}

void PlainFrame() { Frame(); }

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Absolute: start-up moves into the assets directory.
    std::string screenshot = argc > 2 ? std::filesystem::absolute(argv[2]).string() : "";

    SetConfigFlags(FLAG_WINDOW_HIGHDPI | FLAG_VSYNC_HINT);
    InitWindow(1280, 800, "Vostrel v0.0.0");
    InitAudioDevice();
    R3D_Init(1280, 800);
    SearchAndSetResourceDir("assets");
    LoadGame();
    CallGame(game_init);
    std::printf("renderer %s\n", FrameTiming::Renderer().c_str());

    FrameTiming::MsPerFrame(PlainFrame, WarmupFrames);
    std::vector<FrameTiming::Run> timed;
    for (int run = 0; run < runs; ++run) timed.push_back(FrameTiming::TimeRun(PlainFrame, FramesPerRun));
    FrameTiming::Report("sample", timed, FramesPerRun);
    FrameTiming::Shading shading = FrameTiming::CountShading(PlainFrame);
    std::printf("shading sample %.0f %.0f\n", shading.invocations, shading.pixels);

    if (!screenshot.empty()) Frame(screenshot);

    FreeLibrary(gamelib);
    CloseAudioDevice();
    CloseWindow();
    return 0;
}
