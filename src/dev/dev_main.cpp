// vostrel-dev: the host for people writing modules. The same start-up,
// frames and shutdown as vostrel, plus a command line to pick the module and
// the asset directory, stop after a number of frames, save the last frame,
// fix the frame time the module reads and load new builds of the module as
// they are made.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DevOptions.h"
#include "Global.h"
#include "HotReload.h"
#include "Lifecycle.h"
#include "Loader.h"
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

    // A counted run is a test run: errors end it at once, with no box.
    if (options.frames > 0) CrashShowsBox = false;
    std::optional<Dev::HotReload> reload;
    if (options.watch) {
        reload.emplace(settings.module);
        settings.module = reload->FirstBuild();
    }

    Lifecycle::Start(settings);
    if (reload) {
        reload->Started();
        std::fprintf(stderr, "vostrel-dev: watching \"%s\" for new builds\n", reload->File().c_str());
        std::fflush(stderr);
    }
    // The last frame is known in advance only when the run is counted;
    // otherwise every frame is kept until the next one replaces it.
    Image last{};
    int drawn = 0;
    while (!WindowShouldClose() && (options.frames == 0 || drawn < options.frames)) {
        if (reload) {
            const Dev::HotReload::Outcome outcome = reload->BetweenFrames();
            if (!outcome.message.empty()) {
                std::fprintf(stderr, "vostrel-dev: %s\n", outcome.message.c_str());
                std::fflush(stderr);
            }
        }
        ++drawn;
        if (!screenshot.empty() && (options.frames == 0 || drawn == options.frames)) {
            Lifecycle::Frame([&] {
                UnloadImage(last);
                last = LoadImageFromScreen();
            });
        } else {
            Lifecycle::Frame();
        }
    }
    Lifecycle::Stop();

    if (screenshot.empty()) return 0;
    const bool saved = ExportImage(last, screenshot.c_str());
    UnloadImage(last);
    if (!saved) {
        std::fprintf(stderr, "vostrel-dev: %s \"%s\"\n",
                     drawn == 0 ? "no frame was drawn to save as" : "could not write the screenshot",
                     options.screenshot.c_str());
        return 1;
    }
    return 0;
}
