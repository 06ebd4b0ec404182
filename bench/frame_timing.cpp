/*
 * Times batches of frames and boils them down to statistics, and reads back what the GL context
 * drew. A batch yields averages per frame, and Report then takes medians across batches, so one
 * slow batch shifts the result little. The timing relies on raylib's clock, while the renderer
 * name, screenshot and shading count need a current GL context, so the window must be open first.
 */
#include "frame_timing.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

#include "raylib.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace FrameTiming {

double MsPerFrame(const std::function<void()>& frame, int frames) {
    double start = GetTime();
    for (int i = 0; i < frames; ++i) frame();
    return (GetTime() - start) * 1000.0 / frames;
}

namespace {

double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

}  // namespace

// CPU readings enclose the wall-clock ones, so their cost stays out of the wall time. CPU time
// sums over threads and can exceed wall time: 800 ms over 100 frames gives 8 ms a frame, even if
// each took 3.
Run TimeRun(const std::function<void()>& frame, int frames) {
    double cpu = CpuMs();
    double wall = MsPerFrame(frame, frames);
    return {wall, (CpuMs() - cpu) / frames};
}

// A time of zero or less cannot be divided by and gives hi. With 8 ms, a budget of 1000 and limits
// 10 and 100, 125 frames are cut to 100.
int FramesFor(double ms, double budget_ms, int lo, int hi) {
    int frames = ms > 0.0 ? static_cast<int>(budget_ms / ms) : hi;
    return std::clamp(frames, lo, hi);
}

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// 4, 1, 3, 2 gives 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

Result Report(const std::string& name, const std::vector<Run>& runs, int frames) {
    std::vector<double> wall, cpu;
    for (const Run& run : runs) {
        wall.push_back(run.wall_ms);
        cpu.push_back(run.cpu_ms);
    }
    // Needs at least one run, since the minimum and maximum are dereferenced.
    Result r{Median(wall), *std::min_element(wall.begin(), wall.end()),
             *std::max_element(wall.begin(), wall.end()), Median(cpu)};
    std::printf("frame %s %.3f %.3f %.3f %dx%zu %.3f\n", name.c_str(), r.median, r.min, r.max, frames,
                runs.size(), r.cpu);
    std::fflush(stdout);
    return r;
}

std::string Renderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

bool SaveBackBuffer(const std::string& path) {
    int width = GetRenderWidth(), height = GetRenderHeight();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, matching the buffer's size and the stride given to the PNG
    // writer; the default alignment of 4 would pad rows whose byte width is not a multiple of 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);  // GL's rows run bottom to top
    return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

Shading CountShading(const std::function<void()>& frame) {
    if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return {0.0, 0.0};
    GLuint queries[2];
    glGenQueries(2, queries);
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, queries[0]);
    glBeginQuery(GL_SAMPLES_PASSED, queries[1]);
    frame();
    glEndQuery(GL_SAMPLES_PASSED);
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    GLuint64 invocations = 0, pixels = 0;
    // Asking for the result waits until the GPU has finished the counted frame.
    glGetQueryObjectui64v(queries[0], GL_QUERY_RESULT, &invocations);
    glGetQueryObjectui64v(queries[1], GL_QUERY_RESULT, &pixels);
    glDeleteQueries(2, queries);
    return {static_cast<double>(invocations), static_cast<double>(pixels)};
}

}  // namespace FrameTiming
