// The command line of vostrel-dev, the host for people writing modules.
#pragma once

#include <string>
#include <vector>

#include "GraphicsOptions.h"
#include "PlaybackOptions.h"

namespace Dev {

// What the command line asked for; empty strings and zeros are the host's
// own behaviour. Paths are kept as typed.
struct Options {
    std::string module;           // --module FILE
    std::string assets;           // --assets DIR
    int frames = 0;               // --frames N; 0: until the window is closed
    std::string screenshot;       // --screenshot FILE (.png)
    float fixedDeltaTime = 0.0f;  // --fixed-dt SECONDS; 0: the measured frame time
    bool watch = false;           // --watch: load new builds of the module as they appear
    bool help = false;            // --help
    PlaybackOptions playback;     // --record, --replay, --screenshot-at, --compare, --tolerance
    GraphicsOptions graphics;     // --render-scale, --auto-scale, --smooth-edges, --fps-cap, --vsync,
                                  // --shadow-size, --soft-shadows
};

struct Parsed {
    Options options;
    std::string error;  // what is wrong with the command line; empty when nothing
};

// `args` without the program name. Options take their value as the next
// argument or after "=" (--frames=60). Each may be given once.
Parsed Parse(const std::vector<std::string>& args);

// The help text, ending in a line break.
std::string Usage();

}  // namespace Dev
