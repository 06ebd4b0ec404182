// What bloom costs the sample game: the host's own start-up and frames with
// the real renderer and module (libgame.so beside this program), in runs
// that alternate with bloom off and on in one process, so both see the same
// machine; then frames whose renderer waits for the rasteriser after each
// pass, to tell the scene pass from the passes after it.
//
// Usage: frame_bloom [runs] [screenshot.png]   (the screenshot with bloom on)
// Prints "frame sample-plain ..." and "frame sample-bloom ..." (frame_timing.h's
// format), and "passes <plain|bloom> <scene ms> <after the scene ms>"
// (medians of the waited frames).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Lifecycle.h"
#include "frame_timing.h"
#include "pass_options.h"
#include "pass_times.h"

namespace {

// Short runs, more of them: the two kinds alternate more often, so a change
// in the machine's load falls on both.
constexpr int WarmupFrames = 15;
constexpr int FramesPerRun = 50;
constexpr int WaitedFrames = 20;

void PlainFrame() { Lifecycle::Frame(); }

// Medians of the scene pass and of what follows it over waited frames.
void ReportPasses(const char* name) {
    std::vector<double> scene, after;
    r3d::passes::EnableTiming(true);
    for (int i = 0; i < WaitedFrames; ++i) {
        Lifecycle::Frame();
        scene.push_back(r3d::passes::Last().scene);
        after.push_back(r3d::passes::Last().post);
    }
    r3d::passes::EnableTiming(false);
    std::printf("passes %s %.3f %.3f\n", name, FrameTiming::Median(scene), FrameTiming::Median(after));
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Absolute: start-up moves into the assets directory.
    std::string screenshot = argc > 2 ? std::filesystem::absolute(argv[2]).string() : "";

    Lifecycle::Start();
    std::printf("renderer %s\n", FrameTiming::Renderer().c_str());

    // Both warm: bloom's targets and programs are made on its first frame.
    r3d::passes::UseBloom(true);
    FrameTiming::MsPerFrame(PlainFrame, WarmupFrames);
    r3d::passes::UseBloom(false);
    FrameTiming::MsPerFrame(PlainFrame, WarmupFrames);

    std::vector<FrameTiming::Run> plain, bloom;
    for (int run = 0; run < runs; ++run) {
        r3d::passes::UseBloom(false);
        plain.push_back(FrameTiming::TimeRun(PlainFrame, FramesPerRun));
        r3d::passes::UseBloom(true);
        bloom.push_back(FrameTiming::TimeRun(PlainFrame, FramesPerRun));
    }
    FrameTiming::Report("sample-plain", plain, FramesPerRun);
    FrameTiming::Report("sample-bloom", bloom, FramesPerRun);

    r3d::passes::UseBloom(false);
    ReportPasses("plain");
    r3d::passes::UseBloom(true);
    ReportPasses("bloom");

    // The back buffer is saved as a PNG before the frame is presented.
    if (!screenshot.empty()) Lifecycle::Frame([&] { FrameTiming::SaveBackBuffer(screenshot); });

    Lifecycle::Stop();
    return 0;
}
