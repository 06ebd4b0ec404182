// Reloading the sample module: the time from a completed module file to the
// first frame drawn with the new code, and the memory each reload keeps. The
// host's own start-up, frames and shutdown (Lifecycle) with the developers'
// host's reload (Dev::HotReload) between frames, as vostrel-dev --watch runs
// them, on the sample module (libgame.so beside this program) copied to a
// watched file of its own.
//
// Each run writes the sample module over the watched file after another
// number of frames (0 to 6), then runs frames until the new build has drawn. Times run from the moment the file is
// closed, complete, to:
//   loaded  the new build is bound, between two frames (of which "work" is
//           the look that read, checked, copied, loaded and registered it);
//   ticked  the end of the first frame whose tick is the new build's;
//   shown   the end of the frame after it, the first picture that shows what
//           the new code did.
//
// Usage: reload_sample [runs]
// Prints "reload <stage> <median ms> <min> <max> <runs>" for each stage and
// "reload memory <process RSS KiB> <image KiB mapped> <image KiB resident>
// <runs>", each a growth per reload over the runs.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HotReload.h"
#include "Lifecycle.h"
#include "Loader.h"
#include "frame_timing.h"
#include "raylib.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int WarmupFrames = 30;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Kibibytes of resident memory of the whole process.
long ProcessRssKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
    return 0;
}

// Kibibytes mapped, and resident, of the loaded builds' images: every
// mapping of a file in the reload's private directory of copies.
std::pair<long, long> ImageKiB() {
    std::ifstream smaps("/proc/self/smaps");
    long size = 0, rss = 0;
    bool image = false;
    for (std::string line; std::getline(smaps, line);) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') < line.find(' ')) {
            image = line.find("/vostrel-dev-") != std::string::npos;
        } else if (image && line.starts_with("Size:")) {
            size += std::atol(line.c_str() + 5);
        } else if (image && line.starts_with("Rss:")) {
            rss += std::atol(line.c_str() + 4);
        }
    }
    return {size, rss};
}

void Report(const char* stage, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("reload %s %.1f %.1f %.1f %zu\n", stage, FrameTiming::Median(ms), ms.front(), ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    char pattern[] = "/tmp/reload-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const fs::path dir = pattern;
    const fs::path watched = dir / "libgame.so";
    std::string sample;
    {
        std::ifstream in(fs::path(GetApplicationDirectory()) / DefaultGameModule, std::ios::binary);
        sample.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(watched, std::ios::binary) << sample;

    Dev::HotReload reload(watched);
    Lifecycle::Settings settings;
    settings.module = reload.FirstBuild();
    Lifecycle::Start(settings);
    reload.Started();

    // The look between frames as vostrel-dev --watch makes it: true when a
    // new build was bound. A build refused ends the benchmark.
    auto poll = [&] {
        const Dev::HotReload::Outcome outcome = reload.BetweenFrames();
        if (!outcome.loaded && !outcome.message.empty()) {
            std::fprintf(stderr, "reload_sample: %s\n", outcome.message.c_str());
            std::exit(1);
        }
        return outcome.loaded;
    };
    auto frame = [&] {
        poll();
        Lifecycle::Frame();
    };
    for (int i = 0; i < WarmupFrames; ++i) frame();

    const long rssBefore = ProcessRssKiB();
    const auto [mappedBefore, residentBefore] = ImageKiB();
    std::vector<double> toLoaded, toTicked, toShown, work;
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < run % 7; ++i) frame();

        std::ofstream(watched, std::ios::binary | std::ios::trunc) << sample;
        const Clock::time_point complete = Clock::now();
        Clock::time_point bound{};
        for (int frames = 0; bound == Clock::time_point{}; ++frames) {
            const Clock::time_point look = Clock::now();
            if (poll()) {
                bound = Clock::now();
                work.push_back(Ms(bound - look));
            }
            Lifecycle::Frame();
            if (frames > 10000) {
                std::fprintf(stderr, "reload_sample: the new build never loaded\n");
                return 1;
            }
        }
        toTicked.push_back(Ms(Clock::now() - complete));
        frame();
        toShown.push_back(Ms(Clock::now() - complete));
        toLoaded.push_back(Ms(bound - complete));
    }
    const long rssAfter = ProcessRssKiB();
    const auto [mappedAfter, residentAfter] = ImageKiB();

    Report("work", work);
    Report("loaded", toLoaded);
    Report("ticked", toTicked);
    Report("shown", toShown);
    std::printf("reload memory %.1f %.1f %.1f %d\n", double(rssAfter - rssBefore) / runs,
                double(mappedAfter - mappedBefore) / runs, double(residentAfter - residentBefore) / runs, runs);

    Lifecycle::Stop();
    fs::remove_all(dir);
    return 0;
}
