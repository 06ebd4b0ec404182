/*
 * Turns the text given for the recorded-run options into a PlaybackOptions and refuses what cannot
 * work. Store judges one value by itself; Check judges the options against each other and the rest
 * of the command line, so it has to run after the last Store. Errors come back as text, an empty
 * string meaning good, and an empty field or shot map stands for an option not given.
 */
#include "PlaybackOptions.h"

#include <fmt/format.h>

#include "DevOptions.h"
#include "OptionValues.h"

namespace Dev::PlaybackLine {
namespace {

// A bare ".png" has no name in front and is refused. Case counts: "a.png" passes, "a.PNG" does
// not.
bool IsPng(std::string_view file) { return file.size() > 4 && file.substr(file.size() - 4) == ".png"; }

}  // namespace

bool Takes(const std::string& name) {
    return name == "--record" || name == "--replay" || name == "--screenshot-at" || name == "--compare" ||
           name == "--tolerance";
}

bool Repeats(const std::string& name) { return name == "--screenshot-at"; }

// Expects a name that Takes accepts: the last branch does not look at the name and reads whatever
// is left as --screenshot-at.
std::string Store(const std::string& name, const std::string& value, PlaybackOptions& options) {
    // An empty value must fail here, since Check would take the empty field for an option not
    // given.
    if (value.empty()) return fmt::format("{} needs a non-empty value", name);
    if (name == "--record") {
        options.record = value;
    } else if (name == "--replay") {
        options.replay = value;
    } else if (name == "--compare") {
        if (!IsPng(value)) return fmt::format("--compare needs a file name ending in .png, not \"{}\"", value);
        options.compare = value;
    } else if (name == "--tolerance") {
        if (!ParseWhole(value, options.tolerance) || options.tolerance < 0 || options.tolerance > 255)
            return fmt::format("--tolerance needs a whole number of colour levels from 0 to 255, not \"{}\"", value);
        // Kept apart from the number because --tolerance 8 stores the same value as the default,
        // and Check must tell the two apart.
        options.toleranceGiven = true;
    } else {
        // The first colon splits, so later ones stay in the file name: "12:a:b.png" is frame 12
        // and "a:b.png".
        const std::size_t colon = value.find(':');
        int frame = 0;
        if (colon == std::string::npos || !ParseWhole(std::string_view(value).substr(0, colon), frame) || frame < 1 ||
            !IsPng(value.substr(colon + 1)))
            return fmt::format("--screenshot-at needs FRAME:FILE, a frame from 1 on and a file name ending in .png, "
                               "not \"{}\"",
                               value);
        if (!options.shots.emplace(frame, value.substr(colon + 1)).second)
            return fmt::format("--screenshot-at names frame {} twice", frame);
    }
    return "";
}

std::string Check(const Options& options) {
    const PlaybackOptions& playback = options.playback;
    if (!playback.record.empty() && !playback.replay.empty()) return "--record and --replay cannot go together";
    if (options.watch && !playback.record.empty())
        return "--record cannot go with --watch: a recording replays one build, from its start";
    if (options.watch && !playback.replay.empty())
        return "--replay cannot go with --watch: a recording replays one build, from its start";
    if (!playback.replay.empty() && options.frames > 0)
        return "--frames cannot go with --replay: a replay runs the frames recorded";
    if (!playback.replay.empty() && options.fixedDeltaTime > 0.0f)
        return "--fixed-dt cannot go with --replay: a replay gives the module the frame times recorded";
    if (playback.toleranceGiven && playback.compare.empty()) return "--tolerance needs --compare";
    // The map is sorted by frame, so its last key speaks for all: shots 5 and 90 with --frames 60
    // name frame 90. With --replay, options.frames is 0 by now, so shots are not held against the
    // replay's length here.
    if (options.frames > 0 && !playback.shots.empty() && playback.shots.rbegin()->first > options.frames)
        return fmt::format("--screenshot-at asks for frame {}, after the last of --frames {}",
                           playback.shots.rbegin()->first, options.frames);
    return "";
}

std::string Usage() {
    return "  --record FILE       write what the module reads each frame (keys, mouse, window,\n"
           "                      frame time) and the random seed into FILE, for --replay\n"
           "  --replay FILE       run the frames recorded in FILE: its input, frame times and\n"
           "                      seed instead of the devices and the clock, then close\n"
           "  --screenshot-at N:FILE  save frame N as a PNG (may be given again)\n"
           "  --compare FILE      compare the last frame with the PNG FILE: when they differ,\n"
           "                      write the frame and a picture of the difference into the\n"
           "                      working directory and end with exit code 1\n"
           "  --tolerance LEVELS  how far a colour may differ in a channel, 0 to 255, before\n"
           "                      --compare counts the pixel as changed (default 8)\n";
}

}  // namespace Dev::PlaybackLine
