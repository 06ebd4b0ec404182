// vostrel-dev: the host for people writing modules. The same start-up,
// frames and shutdown as vostrel, plus a command line to pick the module and
// the asset directory, stop after a number of frames, save the last frame,
// fix the frame time the module reads, load new builds of the module as
// they are made, record play-throughs, replay them and compare the last
// frame with a golden picture, and try graphics settings.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "DevOptions.h"
#include "ErrorReport.h"
#include "GameCall.h"
#include "Global.h"
#include "HotReload.h"
#include "Lifecycle.h"
#include "Loader.h"
#include "Playback.h"
#include "StopSignals.h"
#include "r3d.h"
#include "raylib.h"

namespace {

int BadCommandLine(const std::string& error) {
    std::fprintf(stderr, "vostrel-dev: %s\n%s", error.c_str(), Dev::Usage().c_str());
    return 2;
}

// Paths the user typed are relative to the working directory, which start-up
// leaves for the asset directory: made absolute before it does.
std::string Absolute(const std::string& path) {
    return path.empty() ? path : std::filesystem::absolute(path).lexically_normal().string();
}

// The settings the command line gives, over what the module's init set.
void ApplyGraphics(const Dev::GraphicsOptions& graphics) {
    if (graphics.renderScale) R3D_SetRenderScale(*graphics.renderScale);
    if (graphics.autoScaleMs) R3D_SetAutoScale(*graphics.autoScaleMs);
    if (graphics.smoothEdges) R3D_SetEdgeSmoothing(*graphics.smoothEdges);
    if (graphics.fpsCap) SetTargetFPS(*graphics.fpsCap);
    if (graphics.shadowSize) R3D_SetShadowMapSize(*graphics.shadowSize);
    if (graphics.softShadows) R3D_SetSoftShadows(*graphics.softShadows);
    if (graphics.vsync && !SetVSync(*graphics.vsync) && *graphics.vsync) {
        std::fputs("vostrel-dev: this display has no vertical sync: frames are not held to it\n", stderr);
        std::fflush(stderr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Dev::Parsed parsed = Dev::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return BadCommandLine(parsed.error);
    const Dev::Options& options = parsed.options;
    if (options.help) {
        std::fputs(Dev::Usage().c_str(), stdout);
        return 0;
    }

    Lifecycle::Settings settings;
    // The module given, or the one the host loads by default, by its path:
    // a module that cannot be loaded is then named with the loader's reason.
    settings.module = options.module.empty() ? std::string(GetApplicationDirectory()) + DefaultGameModule
                                             : Absolute(options.module);
    settings.assets = Absolute(options.assets);
    settings.fixedDeltaTime = options.fixedDeltaTime;
    const std::string screenshot = Absolute(options.screenshot);
    std::error_code ignored;
    if (!settings.assets.empty() && !std::filesystem::is_directory(settings.assets, ignored))
        return BadCommandLine("--assets: there is no directory \"" + options.assets + "\"");

    // A replay brings its frame count, frame time and random seed; a
    // recording keeps them.
    Dev::Playback playback(options.playback);
    if (const std::string error = playback.Prepare(settings); !error.empty()) {
        fmt::print(stderr, "vostrel-dev: {}\n", error);
        return 1;
    }
    const int frames = playback.Frames() > 0 ? playback.Frames() : options.frames;

    // From here on the run has things to clean up (the module's copies under
    // --watch): a stop signal must end it through its shutdown.
    StopSignals::Catch();
    // A counted run is a test run: errors end it at once, with no box.
    if (frames > 0) CrashShowsBox = false;
    // A module error names the exception's type and where the module threw it.
    DescribeGameError = [] { return Dev::DescribeCurrentException(gamelib); };
    std::optional<Dev::HotReload> reload;
    // Under --watch a module error pauses the module instead of ending the
    // run: the next build may mend it. Said between frames, after the line
    // of the load that led to it.
    std::string moduleError;
    if (options.watch) {
        reload.emplace(settings.module);
        settings.module = reload->FirstBuild();
        KeepRunningAfterGameError = [&](const std::string& message) { moduleError = message; };
    }
    const auto sayModuleError = [&] {
        if (moduleError.empty()) return;
        fmt::print(stderr,
                   "vostrel-dev: {}\nvostrel-dev: the module is paused and the scene stays as it is; the next "
                   "build of \"{}\" takes over\n",
                   moduleError, reload->File().string());
        std::fflush(stderr);
        moduleError.clear();
    };

    Lifecycle::Start(settings);
    ApplyGraphics(options.graphics);
    if (reload) {
        reload->Started();
        std::fprintf(stderr, "vostrel-dev: watching \"%s\" for new builds\n", reload->File().c_str());
        std::fflush(stderr);
        sayModuleError();
    }
    // The last frame is known in advance only when the run is counted;
    // otherwise every frame is kept until the next one replaces it.
    Image last{};
    const bool keepLast = !screenshot.empty() || playback.WantsLast();
    int drawn = 0;
    while (Lifecycle::Running() && (frames == 0 || drawn < frames)) {
        if (reload) {
            const Dev::HotReload::Outcome outcome = reload->BetweenFrames();
            if (!outcome.message.empty()) {
                std::fprintf(stderr, "vostrel-dev: %s\n", outcome.message.c_str());
                std::fflush(stderr);
            }
            sayModuleError();
        }
        ++drawn;
        const bool lastOne = keepLast && (frames == 0 || drawn == frames);
        if (lastOne || playback.WantsShot(drawn)) {
            Lifecycle::Frame([&] {
                playback.TakeShot(drawn);
                if (!lastOne) return;
                UnloadImage(last);
                last = LoadImageFromScreen();
            });
        } else {
            Lifecycle::Frame();
        }
        if (reload) sayModuleError();
    }
    Lifecycle::Stop();

    // A stop signal's code stands; else what the recorded run's steps say.
    int exitCode = Lifecycle::ExitCode();
    const int playbackCode = playback.Finish(last, drawn, frames);
    if (exitCode == 0) exitCode = playbackCode;
    // A run that ends on a module error no later build mended has failed.
    if (exitCode == 0 && GamePaused()) {
        fmt::print(stderr, "vostrel-dev: the run ended with the module paused by an error\n");
        exitCode = 1;
    }
    if (screenshot.empty()) {
        UnloadImage(last);
        return exitCode;
    }
    // A counted run keeps only its last frame: ended sooner, it has none to
    // save, and a frame other than the one asked for would pass unnoticed.
    const bool cut = frames > 0 && drawn < frames;
    if (drawn == 0 || cut) {
        UnloadImage(last);
        const int signal = StopSignals::Received();
        const std::string how = signal != 0 ? fmt::format("the run was stopped by {}", StopSignals::Name(signal))
                                            : std::string("the window was closed");
        const std::string when = drawn == 0 ? std::string("before the first frame")
                                            : fmt::format("after {} of {} frames", drawn, frames);
        fmt::print(stderr, "vostrel-dev: {} {}: no screenshot written to \"{}\"\n", how, when, options.screenshot);
        return exitCode != 0 ? exitCode : 1;
    }
    const bool saved = ExportImage(last, screenshot.c_str());
    const int error = errno;
    UnloadImage(last);
    if (!saved) {
        fmt::print(stderr, "vostrel-dev: could not write the screenshot \"{}\": {}\n", options.screenshot,
                   std::strerror(error));
        return 1;
    }
    return exitCode;
}
