// What a HUD adds to the sample's frame: the sample game with 200 strings of
// 20 characters and 1,000 rectangles drawn over it every tick through the
// bridge (bench/hud_module.cpp), against the same frames without them, and
// against the floor: the same drawing called by the host itself on the 2D
// layer, no module and no bridge in between. Runs of the three kinds
// alternate in one process, so all see the same machine.
//
// Usage: frame_hud [runs] [screenshot.png]
// Prints "frame sample-base ...", "frame hud ...", "frame hud-floor ..."
// (frame_timing.h's format), and "extra <kind> <main-thread CPU ms>
// <all-threads CPU ms> <wall ms>" for kinds hud and hud-floor: what each adds
// to the plain sample's frame (medians). The main thread holds the module's calls, the
// bridge, the batch and its submission; on llvmpipe the other threads
// rasterise, which a graphics card does instead.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Lifecycle.h"
#include "frame_timing.h"
#include "raylib.h"

namespace {

constexpr int WarmupFrames = 30;
constexpr int FramesPerRun = 100;

void PlainFrame() { Lifecycle::Frame(); }

// The module's HUD, drawn by the host straight on the 2D layer.
void DrawHudDirectly() {
    static int frame = 0;
    ++frame;
    for (int i = 0; i < 1000; ++i)
        DrawRectangleRec(Rectangle{20.0f + static_cast<float>(i % 40) * 30.0f,
                                   20.0f + static_cast<float>(i / 40) * 30.0f, 24.0f, 6.0f},
                         Color{40, 200, 90, 160});
    const Font font = GetFontDefault();
    for (int i = 0; i < 200; ++i) {
        std::string text = "Item " + std::to_string(100 + i) + " count " + std::to_string(10000 + (frame + i) % 90000);
        text.resize(20, ' ');
        DrawTextEx(font, text.c_str(),
                   Vector2{20.0f + static_cast<float>(i % 5) * 250.0f, 30.0f + static_cast<float>(i / 5) * 19.0f},
                   14.0f, 0.0f, Color{255, 255, 255, 220});
    }
}

void FloorFrame() { Lifecycle::Frame(DrawHudDirectly); }

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One timed run, with the main thread's CPU time per frame beside it.
FrameTiming::Run TimeRun(const std::function<void()>& frame, std::vector<double>& mainMs) {
    const double start = ThreadCpuMs();
    FrameTiming::Run run = FrameTiming::TimeRun(frame, FramesPerRun);
    mainMs.push_back((ThreadCpuMs() - start) / FramesPerRun);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string screenshot = argc > 2 ? std::filesystem::absolute(argv[2]).string() : "";

    Lifecycle::Settings settings;
    settings.module = std::string(GetApplicationDirectory()) + "libbench_hud.so";
    Lifecycle::Start(settings);
    std::printf("renderer %s\n", FrameTiming::Renderer().c_str());

    // Warm all three: the glyph atlases are filled in the first HUD frames.
    FrameTiming::MsPerFrame(FloorFrame, WarmupFrames);
    setenv("VOSTREL_BENCH_HUD", "1", 1);
    FrameTiming::MsPerFrame(PlainFrame, WarmupFrames);
    unsetenv("VOSTREL_BENCH_HUD");
    FrameTiming::MsPerFrame(PlainFrame, WarmupFrames);

    std::vector<FrameTiming::Run> base, hud, floor;
    std::vector<double> baseMain, hudMain, floorMain;
    for (int run = 0; run < runs; ++run) {
        base.push_back(TimeRun(PlainFrame, baseMain));
        floor.push_back(TimeRun(FloorFrame, floorMain));
        setenv("VOSTREL_BENCH_HUD", "1", 1);
        hud.push_back(TimeRun(PlainFrame, hudMain));
        unsetenv("VOSTREL_BENCH_HUD");
    }
    const FrameTiming::Result plain = FrameTiming::Report("sample-base", base, FramesPerRun);
    const FrameTiming::Result withHud = FrameTiming::Report("hud", hud, FramesPerRun);
    const FrameTiming::Result withFloor = FrameTiming::Report("hud-floor", floor, FramesPerRun);
    const double plainMain = FrameTiming::Median(baseMain);
    std::printf("extra hud %.3f %.3f %.3f\n", FrameTiming::Median(hudMain) - plainMain, withHud.cpu - plain.cpu,
                withHud.median - plain.median);
    std::printf("extra hud-floor %.3f %.3f %.3f\n", FrameTiming::Median(floorMain) - plainMain,
                withFloor.cpu - plain.cpu, withFloor.median - plain.median);

    setenv("VOSTREL_BENCH_HUD", "1", 1);
    if (!screenshot.empty()) Lifecycle::Frame([&] { FrameTiming::SaveBackBuffer(screenshot); });
    Lifecycle::Stop();
    return 0;
}
