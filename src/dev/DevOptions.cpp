/*
 * Turns the command line into an Options value or one error text. Parse walks the arguments once,
 * splits each into name and value, and hands the value to PlaybackLine, GraphicsLine or the local
 * Store, whichever takes the name. An empty error string means success throughout, and the first
 * error ends the walk. Rules that span several options are checked after the loop, when every
 * value is in place.
 */
#include "DevOptions.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "OptionValues.h"

namespace Dev {

namespace {

bool ParseFrames(const std::string& text, int& frames) { return ParseWhole(text, frames) && frames >= 1; }

// Parses the whole text as a finite number above 0. `seconds` may be overwritten even when the
// result is false, so callers must go by the result.
bool ParseSeconds(const std::string& text, float& seconds) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "0.016s" parses but leaves stop
    // short of end and is refused.
    if (error != std::errc() || stop != end || !std::isfinite(value) || value <= 0.0) return false;
    seconds = static_cast<float>(value);
    // A value too small or too large for a float is no frame time either.
    return seconds > 0.0f && std::isfinite(seconds);
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Checks one option's value and stores it; the error text, empty when good.
std::string Store(const std::string& name, const std::string& value, Options& options) {
    if (name == "--frames") {
        if (!ParseFrames(value, options.frames))
            return fmt::format("--frames needs a whole number of frames, 1 or more, not \"{}\"", value);
        return "";
    }
    if (name == "--fixed-dt") {
        if (!ParseSeconds(value, options.fixedDeltaTime))
            return fmt::format("--fixed-dt needs a number of seconds above 0, not \"{}\"", value);
        return "";
    }
    // The numeric options are handled above because their own messages already cover an empty
    // value, such as from "--frames=".
    if (value.empty()) return fmt::format("{} needs a non-empty value", name);
    if (name == "--module") {
        options.module = value;
    } else if (name == "--assets") {
        options.assets = value;
    } else {
        // Parse admits just five names to Store, so what reaches this branch is --screenshot. A
        // new option needs its own branch before it, or its value would land in
        // options.screenshot. The comparison is case-sensitive: "a.PNG" is refused.
        if (!EndsWith(value, ".png")) return fmt::format("--screenshot needs a file name ending in .png, not \"{}\"", value);
        options.screenshot = value;
    }
    return "";
}

}  // namespace

Parsed Parse(const std::vector<std::string>& args) {
    static const std::set<std::string> WithValue{"--module", "--assets", "--frames", "--screenshot",
                                                 "--fixed-dt"};
    Parsed parsed;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t equals = arg.find('=');
        // Only the first '=' splits: "--assets=a=b" gives the name "--assets" and the value "a=b".
        // Without one, equals is npos and substr returns the whole argument.
        const std::string name = arg.substr(0, equals);
        if (name == "--help" || name == "-h" || name == "--watch") {
            if (equals != std::string::npos) {
                parsed.error = fmt::format("{} takes no value", name);
                return parsed;
            }
            if (name != "--watch") {
                parsed.options.help = true;
                // Parsing goes on after a help flag, so a later mistake is still reported and the
                // result can carry both help and an error. Help flags skip `seen` and may repeat.
                continue;
            }
            if (!seen.insert(name).second) {
                parsed.error = "--watch is given twice";
                return parsed;
            }
            parsed.options.watch = true;
            continue;
        }
        // The three sets of names decide what is known; a name in none of them is refused before a
        // value is looked for.
        if (!WithValue.contains(name) && !PlaybackLine::Takes(name) && !GraphicsLine::Takes(name)) {
            parsed.error = arg.starts_with("-") ? fmt::format("unknown option \"{}\"", name)
                                                : fmt::format("unexpected argument \"{}\"", arg);
            return parsed;
        }
        // The insert comes first in the test, so a repeatable name is recorded too, but its second
        // use passes.
        if (!seen.insert(name).second && !PlaybackLine::Repeats(name)) {
            parsed.error = fmt::format("{} is given twice", name);
            return parsed;
        }
        std::string value;
        if (equals != std::string::npos) {
            // May be empty, as in "--module="; Store decides whether that is allowed.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            // Advancing i here keeps the loop from reading the value again as an option.
            value = args[++i];
        } else {
            parsed.error = fmt::format("{} needs a value", name);
            return parsed;
        }
        if (PlaybackLine::Takes(name))
            parsed.error = PlaybackLine::Store(name, value, parsed.options.playback);
        else if (GraphicsLine::Takes(name))
            parsed.error = GraphicsLine::Store(name, value, parsed.options.graphics);
        else
            parsed.error = Store(name, value, parsed.options);
        if (!parsed.error.empty()) return parsed;
    }
    // Both checks get the full options, so the order on the command line doesn't matter to them;
    // the second runs only if the first found nothing.
    parsed.error = PlaybackLine::Check(parsed.options);
    if (parsed.error.empty()) parsed.error = GraphicsLine::Check(parsed.options);
    return parsed;
}

// This text is kept by hand and isn't derived from the names Parse accepts, so an option added
// there needs its line here too.
std::string Usage() {
    return "usage: vostrel-dev [options]\n"
           "Runs a game module in the host, as vostrel does.\n"
           "  --module FILE       the module to load (default: libgame.so beside vostrel-dev)\n"
           "  --assets DIR        the asset directory to work in (default: \"assets\" in the\n"
           "                      working directory, else beside vostrel-dev or up to three\n"
           "                      levels above it)\n"
           "  --frames N          close after N frames, as if the window were closed; a\n"
           "                      fatal error then only prints its message (no box)\n"
           "  --screenshot FILE   save the last frame drawn as a PNG\n"
           "  --fixed-dt SECONDS  the frame time the module reads (DeltaTime), every frame\n"
           "  --watch             load each new build of the module as it replaces the file,\n"
           "                      keeping the scene; a build that cannot load is reported\n"
           "                      and the running one stays; an exception out of the module\n"
           "                      pauses it, the scene still drawn, until the next build\n"
           "                      takes over\n" +
           PlaybackLine::Usage() + GraphicsLine::Usage() +
           "  --help              show this text\n"
           "Environment: VOSTREL_SMOOTH_EDGES=1 smooths the edges of what is drawn from\n"
           "start-up on (a post pass; off by default, as it costs a software renderer a\n"
           "third of its frame rate; the module or --smooth-edges may change it).\n"
           "Exit codes: 0 the window closed, 1 a fatal error (the \"womp womp\" box,\n"
           "under --watch a run that ends with the module paused by an error), a\n"
           "recording that cannot be replayed or a last frame that differs,\n"
           "2 a bad command line.\n";
}

}  // namespace Dev
