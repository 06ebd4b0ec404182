// What a module draws over the scene: the fonts and images it loaded by name,
// and the FPS counter's place. All of it lives in the host, so it survives a
// reload of the module like the scene does.
#pragma once

#include <string>
#include <unordered_map>

#include "raylib.h"

namespace Overlay {

extern std::unordered_map<std::string, Font> Fonts;
extern std::unordered_map<std::string, Texture2D> Images;

// The counter is shown at (10, 10) until a module moves or hides it.
extern bool FPSCounterShown;
extern int FPSCounterX;
extern int FPSCounterY;

// The frame's last 2D draw: the FPS counter, over whatever tick drew.
void DrawFPSCounter();

// Whether a draw made now shows: only calls made during tick do. Otherwise
// says so on standard error, once per entry, naming it, and returns false.
bool Drawable(const char* entry);

// The font loaded under `name`; the default font for "" and for a name
// nothing was loaded under (or whose file could not be read).
Font FontNamed(const std::string& name);

// Says `message` on standard error, once for each distinct message: a
// mistake made every frame is reported once, not sixty times a second.
void ReportOnce(const std::string& message);

// Forgets the fonts, images and counter settings (a test's fresh start).
void Reset();

}  // namespace Overlay
