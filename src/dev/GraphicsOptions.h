// vostrel-dev's options for trying a game's graphics settings without a
// rebuild: render scale, automatic scale, edge smoothing, frame cap,
// vertical sync and shadow quality. Parsed with the rest of the command line (DevOptions) and
// applied after the module's init, so they win over what init set; what the
// module sets later, in tick, wins over them.
#pragma once

#include <optional>
#include <string>

namespace Dev {

struct Options;

struct GraphicsOptions {
    std::optional<float> renderScale;   // --render-scale S, 0.5 to 1
    std::optional<float> autoScaleMs;   // --auto-scale MS, 1 to 1000
    std::optional<bool> smoothEdges;    // --smooth-edges on|off
    std::optional<int> fpsCap;          // --fps-cap N, 0 (none) to 1000
    std::optional<bool> vsync;          // --vsync on|off
    std::optional<int> shadowSize;      // --shadow-size N, a power of two from 256 to 4096
    std::optional<bool> softShadows;    // --soft-shadows on|off
};

namespace GraphicsLine {

// Whether `name` is one of these options (all take a value).
bool Takes(const std::string& name);
// Checks one option's value and stores it; the error text, empty when good.
std::string Store(const std::string& name, const std::string& value, GraphicsOptions& options);
// Options that cannot go together; the error text, empty when none.
std::string Check(const Options& options);
// The usage lines of these options.
std::string Usage();

}  // namespace GraphicsLine

}  // namespace Dev
