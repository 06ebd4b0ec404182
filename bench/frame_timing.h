// Helpers for the frame-timing harnesses: wall-clock timing of whole frames
// (each one ends with the swap, so what the rasteriser does is inside), run
// statistics, the GL renderer's name and screenshots.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace FrameTiming {

// Milliseconds per frame over `frames` calls of `frame`, by GetTime().
double MsPerFrame(const std::function<void()>& frame, int frames);

// One timed run: wall-clock ms per frame, and the process's CPU time per
// frame over all its threads (the rasteriser's included), which a busy
// machine inflates far less than the wall clock.
struct Run {
    double wall_ms;
    double cpu_ms;
};
Run TimeRun(const std::function<void()>& frame, int frames);

// How many frames of `ms` each fit in `budget_ms`, kept within [lo, hi].
int FramesFor(double ms, double budget_ms, int lo, int hi);

double Median(std::vector<double> values);

// Statistics over the runs, printed as one line that tools/bench.sh reads:
// "frame <name> <median> <min> <max> <frames>x<runs> <median CPU ms>".
struct Result {
    double median, min, max, cpu;
};
Result Report(const std::string& name, const std::vector<Run>& runs, int frames);

// Fragment-shader runs and pixels drawn (depth test passed) in one call of
// `frame`, by pipeline-statistics and samples-passed queries; zeros where
// the queries are missing. A software rasteriser shades whole pixel blocks,
// so runs over pixels tells how much shading small triangles waste.
struct Shading {
    double invocations;
    double pixels;
};
Shading CountShading(const std::function<void()>& frame);

// GL_RENDERER of the current context.
std::string Renderer();

// Writes the window's back buffer as a PNG, top row first. Call it after
// drawing a frame and before EndDrawing presents it.
bool SaveBackBuffer(const std::string& path);

}  // namespace FrameTiming
