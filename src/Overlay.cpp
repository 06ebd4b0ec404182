/*
 * Holds the fonts, images and counter settings as globals, beside a private set of the messages
 * already printed. Drawable sends its complaint through ReportOnce, so that set decides whether it
 * is printed again.
 */
#include "Overlay.h"

#include <fmt/format.h>

#include <cstdio>
#include <unordered_set>

namespace Overlay {

std::unordered_map<std::string, Font> Fonts;
std::unordered_map<std::string, Texture2D> Images;
bool FPSCounterShown = true;
int FPSCounterX = 10;
int FPSCounterY = 10;

namespace {
std::unordered_set<std::string> Reported;
}  // namespace

void DrawFPSCounter() {
    if (FPSCounterShown) DrawFPS(FPSCounterX, FPSCounterY);
}

void ReportOnce(const std::string& message) {
    // insert gives false for a message already in the set.
    if (!Reported.insert(message).second) return;
    fmt::print(stderr, "{}\n", message);
    std::fflush(stderr);
}

bool Drawable(const char* entry) {
    if (IsDrawing()) return true;
    ReportOnce(fmt::format("{}: called outside tick, draws nothing (2D drawing shows only when made during tick)",
                           entry));
    return false;
}

Font FontNamed(const std::string& name) {
    auto found = Fonts.find(name);
    // An entry can be found and still hold an invalid font, so both tests must pass.
    return found != Fonts.end() && IsFontValid(found->second) ? found->second : GetFontDefault();
}

void Reset() {
    Fonts.clear();
    Images.clear();
    Reported.clear();
    FPSCounterShown = true;
    FPSCounterX = FPSCounterY = 10;
}

}  // namespace Overlay
