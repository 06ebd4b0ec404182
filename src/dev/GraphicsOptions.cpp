/*
 * Recognises, checks and stores the graphics options one at a time, then checks them against each
 * other. Takes says whether a name belongs here, Store turns its value into a field of
 * GraphicsOptions or an error text, and Check looks at the result as a whole.
 */
#include "GraphicsOptions.h"

#include <fmt/format.h>

#include "DevOptions.h"
#include "OptionValues.h"

namespace Dev::GraphicsLine {
namespace {

// Accepts exactly "on" and "off", in lower case; for other text `on` is left untouched.
bool ParseSwitch(const std::string& text, bool& on) {
    if (text == "on" || text == "off") {
        on = text == "on";
        return true;
    }
    return false;
}

}  // namespace

bool Takes(const std::string& name) {
    return name == "--render-scale" || name == "--auto-scale" || name == "--smooth-edges" || name == "--fps-cap" ||
           name == "--vsync" || name == "--shadow-size" || name == "--soft-shadows";
}

// `name` must be one that Takes accepts: the last branch treats whatever is left as a switch, and
// a name it doesn't know would set smoothEdges. On an error `options` stays unchanged.
std::string Store(const std::string& name, const std::string& value, GraphicsOptions& options) {
    float number = 0.0f;
    int whole = 0;
    bool on = false;
    if (name == "--render-scale") {
        // ParseNumber refuses NaN, which would slip through both range comparisons.
        if (!ParseNumber(value, number) || number < 0.5f || number > 1.0f)
            return fmt::format("--render-scale needs a scale from 0.5 to 1, not \"{}\"", value);
        options.renderScale = number;
    } else if (name == "--auto-scale") {
        if (!ParseNumber(value, number) || number < 1.0f || number > 1000.0f)
            return fmt::format("--auto-scale needs a frame time from 1 to 1000 ms, not \"{}\"", value);
        options.autoScaleMs = number;
    } else if (name == "--fps-cap") {
        if (!ParseWhole(value, whole) || whole < 0 || whole > 1000)
            return fmt::format("--fps-cap needs a whole number of frames a second from 0 (no cap) to 1000, not \"{}\"",
                               value);
        options.fpsCap = whole;
    } else if (name == "--shadow-size") {
        // A power of two shares no bit with the number below it: 1024 & 1023 is 0, while 1536 &
        // 1535 is 1024 and is refused.
        if (!ParseWhole(value, whole) || whole < 256 || whole > 4096 || (whole & (whole - 1)) != 0)
            return fmt::format("--shadow-size needs a power of two from 256 to 4096, not \"{}\"", value);
        options.shadowSize = whole;
    } else {
        if (!ParseSwitch(value, on)) return fmt::format("{} needs on or off, not \"{}\"", name, value);
        (name == "--vsync" ? options.vsync : name == "--soft-shadows" ? options.softShadows : options.smoothEdges) = on;
    }
    return "";
}

std::string Check(const Options& options) {
    // Tests whether both were given, not their values. Store sees one option at a time, so this
    // has to wait until all are stored.
    if (options.graphics.renderScale && options.graphics.autoScaleMs)
        return "--render-scale and --auto-scale cannot go together: the automatic scale sets the scale";
    return "";
}

std::string Usage() {
    return "Graphics settings, applied after the module's init (what its tick sets wins):\n"
           "  --render-scale S    draw the scene at S (0.5 to 1) of the window's size\n"
           "  --auto-scale MS     let the scale follow a frame-time target of MS ms\n"
           "  --smooth-edges on|off  edge smoothing (the start-up default is\n"
           "                      VOSTREL_SMOOTH_EDGES)\n"
           "  --fps-cap N         at most N frames a second (0: no cap)\n"
           "  --vsync on|off      wait for the display's vertical sync (on by default\n"
           "                      where the display has it)\n"
           "  --shadow-size N     shadow maps of N x N texels (a power of two, 256 to 4096)\n"
           "  --soft-shadows on|off  soft shadow edges as each light's softness says, or\n"
           "                      hard ones for every light\n";
}

}  // namespace Dev::GraphicsLine
