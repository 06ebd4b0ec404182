// What bloom costs the sample game: the host's own start-up and frames with
// the real renderer and module (libgame.so beside this program), in runs
// that alternate with bloom off and on in one process, so both see the same
// machine; then frames whose renderer waits for the rasteriser after each
// pass, to tell the scene pass from the passes after it, alternating frame
// by frame.
//
// Usage: frame_bloom [runs] [screenshot.png]   (the screenshot with bloom on)
// Prints "frame sample-plain ..." and "frame sample-bloom ..." (frame_timing.h's
// format), "passes <plain|bloom> <scene ms> <after the scene ms>" (medians
// of the waited frames) and "waited <frames of each>".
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

struct Passes {
    std::vector<double> scene, after;
};

// One frame with bloom `on` whose renderer waits after each pass.
void WaitedFrame(bool on, Passes& into) {
    r3d::passes::UseBloom(on);
    Lifecycle::Frame();
    into.scene.push_back(r3d::passes::Last().scene);
    into.after.push_back(r3d::passes::Last().post);
}

void ReportPasses(const char* name, const Passes& p) {
    std::printf("passes %s %.3f %.3f\n", name, FrameTiming::Median(p.scene), FrameTiming::Median(p.after));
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

    // Frame by frame alternating, too.
    Passes plainPasses, bloomPasses;
    r3d::passes::EnableTiming(true);
    for (int i = 0; i < WaitedFrames; ++i) {
        WaitedFrame(false, plainPasses);
        WaitedFrame(true, bloomPasses);
    }
    r3d::passes::EnableTiming(false);
    ReportPasses("plain", plainPasses);
    ReportPasses("bloom", bloomPasses);
    std::printf("waited %d\n", WaitedFrames);

    // The back buffer is saved as a PNG before the frame is presented.
    if (!screenshot.empty()) Lifecycle::Frame([&] { FrameTiming::SaveBackBuffer(screenshot); });

    Lifecycle::Stop();
    return 0;
}
