// Graphics settings as a player meets them: counted runs of vostrel-dev with
// a module that sets them (fixture_graphics), judged by the last frame's
// pixels, its text read back by OCR (tesseract), and the frames the module
// logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct Frame {
    int number = 0;
    float scale = 0.0f;
    double ms = 0.0;  // steady clock
};

// The frames fixture.log holds: "frame <n> scale <s> at <ms>".
std::vector<Frame> Frames(const std::string& log) {
    std::vector<Frame> frames;
    for (const std::string& line : Lines(log)) {
        std::istringstream in(line);
        std::string word, scaleWord, atWord;
        Frame f;
        if (in >> word >> f.number >> scaleWord >> f.scale >> atWord >> f.ms && word == "frame") frames.push_back(f);
    }
    return frames;
}

// Frames a second from frame `from` to frame `to` (both logged).
double Rate(const std::vector<Frame>& frames, int from, int to) {
    return (to - from) / ((frames[to - 1].ms - frames[from - 1].ms) / 1000.0);
}

// A run of the fixture under `mode` (FIXTURE_GRAPHICS), not started yet.
std::unique_ptr<HostRun> Fixture(const std::string& mode) {
    auto run = std::make_unique<HostRun>(FixtureModule("fixture_graphics"), Assets::Own, Program::DevHost);
    if (!mode.empty()) run->SetEnv("FIXTURE_GRAPHICS", mode);
    return run;
}

// Down column `x`: the pixels of the cube's top edge lying between sky and
// cube (more than 3 % of the step from either side), and the first row past
// half the step; {0, -1} when there is no clear step.
struct Step {
    int between = 0;
    int middle = -1;
};

Step ReadStep(const Image& p, int x) {
    for (int y = 300; y < 500; ++y) {
        double sky = p.Luma(x, y - 6), cube = p.Luma(x, y + 6);
        double contrast = sky - cube;
        if (contrast < 80.0 || p.Luma(x, y) > sky - 0.5 * contrast) continue;
        Step out;
        out.middle = y;
        for (int k = y - 4; k <= y + 4; ++k) {
            double v = p.Luma(x, k);
            out.between += v > cube + 0.03 * contrast && v < sky - 0.03 * contrast;
        }
        return out;
    }
    return {};
}

struct Edge {
    int columns = 0;   // with a clear step
    int sharp = 0;     // stepping at once
    int twoWide = 0;   // through two in-between pixels
    std::vector<int> rows;
};

Edge ReadEdge(const Image& p) {
    Edge e;
    for (int x = 560; x <= 720; ++x) {
        Step s = ReadStep(p, x);
        if (s.middle < 0) continue;
        ++e.columns;
        e.sharp += s.between == 0;
        e.twoWide += s.between == 2;
        e.rows.push_back(s.middle);
    }
    return e;
}

// What tesseract reads in `rect` of `png`, scaled up three times first.
std::string Read(const fs::path& png, Rect rect, const fs::path& dir) {
    const fs::path crop = dir / ("crop-" + std::to_string(rect.y0) + ".png");
    RunCommand({"convert", png.string(), "-crop",
                std::to_string(rect.x1 - rect.x0) + "x" + std::to_string(rect.y1 - rect.y0) + "+" +
                    std::to_string(rect.x0) + "+" + std::to_string(rect.y0),
                "+repage", "-resize", "300%", crop.string()});
    std::string text = RunCommand({"tesseract", crop.string(), "stdout", "--psm", "7"}, 30s).out;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\f')) text.pop_back();
    return text;
}

class GraphicsSettings : public ScreenTest {};
// Runs judged by their frame times: ctest runs them alone (RUN_SERIAL), as
// a machine busy with the other suites times frames as it pleases.
class GraphicsTiming : public GraphicsSettings {};

// At scale 0.5 (asked for by the module, or by --render-scale) the cube's
// level edge, one pixel sharp at full scale, passes through two in-between
// pixels, in the same place; the HUD text over it stays sharp enough to be
// read back exactly. The three runs go side by side.
TEST_F(GraphicsSettings, AtHalfScaleEdgesAreTwoPixelsWideAndTheHudStaysSharp) {
    const std::string names[] = {"full", "module", "option"};
    std::unique_ptr<HostRun> runs[3];
    fs::path pngs[3];
    for (int i = 0; i < 3; ++i) {
        runs[i] = Fixture(i == 1 ? "scale:0.5" : "");
        pngs[i] = runs[i]->Base() / (names[i] + ".png");
        std::vector<std::string> args = {"--frames", "4", "--fixed-dt", "0.016", "--screenshot", pngs[i].string()};
        if (i == 2) args.insert(args.end(), {"--render-scale", "0.5"});
        ASSERT_TRUE(runs[i]->Start(args));
    }
    Image shots[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(runs[i]->WaitExit(90s), 0) << names[i] << " stderr:\n" << runs[i]->Stderr();
        std::optional<Image> shot = LoadPng(pngs[i]);
        ASSERT_TRUE(shot) << names[i];
        shots[i] = *shot;
        fs::create_directories(ShotsDir());
        fs::copy_file(pngs[i], ShotsDir() / ("graphics-" + names[i] + ".png"), fs::copy_options::overwrite_existing);
    }

    const Edge full = ReadEdge(shots[0]);
    ASSERT_GT(full.columns, 140) << "the cube's top edge crosses the middle columns";
    EXPECT_GT(full.sharp, full.columns * 9 / 10) << full.sharp << " of " << full.columns << " columns step at once";
    for (int i = 1; i < 3; ++i) {
        const Edge half = ReadEdge(shots[i]);
        ASSERT_EQ(half.columns, full.columns) << names[i];
        EXPECT_GT(half.twoWide, half.columns * 9 / 10)
            << names[i] << ": " << half.twoWide << " of " << half.columns << " columns pass through two pixels";
        int moved = 0;
        for (std::size_t c = 0; c < half.rows.size(); ++c) moved += std::abs(half.rows[c] - full.rows[c]) > 1;
        EXPECT_EQ(moved, 0) << names[i] << ": the scaled scene covers the window, its edges where they were";
        EXPECT_EQ(Read(pngs[i], {40, 40, 600, 120}, runs[i]->Base()), "Score: 1234") << names[i];
        EXPECT_EQ(Read(pngs[i], {40, 118, 600, 170}, runs[i]->Base()), "Lives 3") << names[i];
        // Text and 2D drawing are drawn at the window's resolution: the
        // HUD panel's pixels are those of the full-scale run.
        EXPECT_LT(MeanAbsoluteError(shots[i], shots[0], {40, 40, 600, 190}), 0.002) << names[i];
    }
    EXPECT_LT(MeanAbsoluteError(shots[1], shots[2], {0, 0, 1280, 800}), 0.002)
        << "--render-scale draws what the module's own setting does";
}

// Edge smoothing switched on by the module in its third tick: the frames
// after it show the cube's slanted top edge passing through in-between
// values in many columns, where the run that never turns it on steps from
// sky to cube at once.
TEST_F(GraphicsSettings, EdgeSmoothingTurnedOnByTheModuleSmoothsTheFramesAfter) {
    const std::string names[] = {"never", "from-tick-3"};
    std::unique_ptr<HostRun> runs[2];
    fs::path pngs[2];
    for (int i = 0; i < 2; ++i) {
        runs[i] = Fixture(i == 0 ? "smooth:0" : "smooth:3");
        runs[i]->UnsetEnv("VOSTREL_SMOOTH_EDGES");
        pngs[i] = runs[i]->Base() / (names[i] + ".png");
        ASSERT_TRUE(runs[i]->Start({"--frames", "5", "--fixed-dt", "0.016", "--screenshot", pngs[i].string()}));
    }
    int ramped[2] = {0, 0}, edges[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(runs[i]->WaitExit(90s), 0) << names[i] << " stderr:\n" << runs[i]->Stderr();
        std::optional<Image> shot = LoadPng(pngs[i]);
        ASSERT_TRUE(shot) << names[i];
        for (int x = 580; x <= 700; ++x) {
            Step s = ReadStep(*shot, x);
            if (s.middle < 0) continue;
            ++edges[i];
            ramped[i] += s.between > 0;
        }
    }
    ASSERT_GT(edges[0], 100) << "the slanted edge crosses the middle columns";
    ASSERT_GT(edges[1], 100);
    EXPECT_LT(ramped[0], edges[0] / 10) << ramped[0] << " of " << edges[0] << " columns ramp without smoothing";
    EXPECT_GT(ramped[1], edges[1] / 4) << ramped[1] << " of " << edges[1] << " columns ramp with it";
}

// A frame of known cost (a fixed part plus one that grows with the scale
// squared, 40 ms at full scale) under a 25 ms target: the automatic scale
// comes down within three seconds to a scale whose frames fit, and stays
// there.
TEST_F(GraphicsTiming, TheAutomaticScaleSettlesUnderItsTargetAndStays) {
    auto run = Fixture("auto:25:40");
    ASSERT_TRUE(run->Start({"--frames", "240"}));
    ASSERT_EQ(run->WaitExit(90s), 0) << "stderr:\n" << run->Stderr();
    const std::vector<Frame> frames = Frames(run->ReadWorkFile("fixture.log"));
    ASSERT_EQ(frames.size(), 240u);
    EXPECT_EQ(frames.front().scale, 1.0f);
    // Settled: from three seconds in, at most one move (a moment of load on
    // a shared machine), never back and forth.
    std::size_t settledAt = 0;
    while (settledAt < frames.size() && frames[settledAt].ms - frames[0].ms < 3000.0) ++settledAt;
    ASSERT_LT(settledAt + 60, frames.size()) << "the frames took far longer than the target";
    int moves = 0;
    for (std::size_t i = settledAt + 1; i < frames.size(); ++i) moves += frames[i].scale != frames[i - 1].scale;
    EXPECT_LE(moves, 1) << "after 3 s the scale still moves";
    const float last = frames.back().scale;
    EXPECT_LE(last, 0.8f) << "at 0.85 the known cost alone is 29 ms";
    EXPECT_GE(last, 0.5f);
    const double lastMs = (frames.back().ms - frames[frames.size() - 61].ms) / 60.0;
    EXPECT_LT(lastMs, 25.0 * 1.15) << "the last 60 frames, at scale " << last;
}

// A cap of 20 FPS set in frame 30 of a small scene that runs far faster:
// the 60 frames after it run at 20 FPS (not more than 5 % over; at least
// half of it on a loaded machine).
TEST_F(GraphicsTiming, TheFrameCapHoldsTheRate) {
    auto run = Fixture("cap:20:30");
    ASSERT_TRUE(run->Start({"--frames", "95"}));
    ASSERT_EQ(run->WaitExit(90s), 0) << "stderr:\n" << run->Stderr();
    const std::vector<Frame> frames = Frames(run->ReadWorkFile("fixture.log"));
    ASSERT_EQ(frames.size(), 95u);
    const double uncapped = Rate(frames, 5, 30);
    ASSERT_GT(uncapped, 20.0 * 1.2) << "the scene runs faster than the cap without it";
    const double capped = Rate(frames, 35, 95);
    EXPECT_LE(capped, 20.0 * 1.05);
    EXPECT_GE(capped, 20.0 * 0.5);
    EXPECT_LT(capped, uncapped);
}

}  // namespace
}  // namespace e2e
