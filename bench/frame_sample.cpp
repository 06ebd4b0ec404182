// Frame rate of the sample game: the host's own start-up, frame and shutdown
// (Lifecycle), with the real renderer and the real module (libgame.so beside
// this program), timed with GetTime() over whole frames.
//
// Usage: frame_sample [runs] [screenshot.png]
// Prints "renderer <name>", "frame sample ..." and "shading sample <runs>
// <pixels>" (fragment-shader runs and pixels drawn in one frame).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Lifecycle.h"
#include "frame_timing.h"

namespace {

constexpr int WarmupFrames = 30;
constexpr int FramesPerRun = 100;

void PlainFrame() { Lifecycle::Frame(); }

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Absolute: start-up moves into the assets directory.
    std::string screenshot = argc > 2 ? std::filesystem::absolute(argv[2]).string() : "";

    Lifecycle::Start();
    std::printf("renderer %s\n", FrameTiming::Renderer().c_str());

    FrameTiming::MsPerFrame(PlainFrame, WarmupFrames);
    std::vector<FrameTiming::Run> timed;
    for (int run = 0; run < runs; ++run) timed.push_back(FrameTiming::TimeRun(PlainFrame, FramesPerRun));
    FrameTiming::Report("sample", timed, FramesPerRun);
    FrameTiming::Shading shading = FrameTiming::CountShading(PlainFrame);
    std::printf("shading sample %.0f %.0f\n", shading.invocations, shading.pixels);

    // The back buffer is saved as a PNG before the frame is presented.
    if (!screenshot.empty()) Lifecycle::Frame([&] { FrameTiming::SaveBackBuffer(screenshot); });

    Lifecycle::Stop();
    return 0;
}
