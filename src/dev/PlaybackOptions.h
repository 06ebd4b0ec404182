// vostrel-dev's options for recorded runs: recording a play-through,
// replaying one, pictures of chosen frames and comparing the last picture
// with a golden one. Parsed with the rest of the command line (DevOptions).
#pragma once

#include <map>
#include <string>

namespace Dev {

struct Options;

struct PlaybackOptions {
    std::string record;               // --record FILE
    std::string replay;               // --replay FILE
    std::map<int, std::string> shots;  // --screenshot-at N:FILE, any number: frame to PNG
    std::string compare;              // --compare FILE (.png)
    // --tolerance LEVELS: how far a colour channel may differ (0 to 255)
    // before the pixel counts as changed. 8 lets the lowest three bits of
    // shading differ, as another processor's rasteriser may make them.
    int tolerance = 8;
    bool toleranceGiven = false;
};

namespace PlaybackLine {

// Whether `name` is one of these options (all take a value), and whether it
// may be given more than once.
bool Takes(const std::string& name);
bool Repeats(const std::string& name);
// Checks one option's value and stores it; the error text, empty when good.
std::string Store(const std::string& name, const std::string& value, PlaybackOptions& options);
// Options that cannot go together; the error text, empty when none.
std::string Check(const Options& options);
// The usage lines of these options.
std::string Usage();

}  // namespace PlaybackLine

}  // namespace Dev
