// The host's life in three steps: start-up, one frame, shutdown. The host,
// the developers' host and the frame benchmarks all run these, so what they
// run is what the host runs.
#pragma once

#include <functional>
#include <string>

namespace Lifecycle {

// What the developers' host and a packaged game may change; the defaults are
// the host's own.
struct Settings {
    // The window's title.
    std::string title = "Vostrel v0.0.0";
    // A PNG or JPEG file the desktop shows as the window's icon; empty: none.
    std::string icon;
    // The module file; empty: DefaultGameModule beside the executable.
    std::string module;
    // The asset directory to enter; empty: the usual search for "assets".
    std::string assets;
    // When > 0, the frame time the module reads ("DeltaTime") every frame,
    // from init on.
    float fixedDeltaTime = 0.0f;
};

// Opens the window, audio and renderer, enters the asset directory, loads
// the module and runs its init. From its first step on, SIGTERM, SIGINT and
// SIGHUP end the run as a close request does (see Running). A window without an OpenGL 3.3 core context
// on a display, or a renderer that cannot build its shaders, ends the
// process through Crash naming what failed.
void Start(const Settings& settings = {});

// One frame: the scene drawn with a copy of the camera, positional voices
// placed for that camera, the module's tick (none while a module error has
// paused it, see GameCall.h),
// the FPS counter, then the frame presented. `beforePresent`, when given,
// runs last, while the finished frame is still in the back buffer.
void Frame(const std::function<void()>& beforePresent = {});

// The frame being drawn: 0 until the first frame (in init), 1 in the first
// frame's tick, one more each frame after, across reloads.
int FrameNumber();

// Whether the frame loop goes on: neither a close request nor a stop signal
// has come. A signal during start-up ends the loop before its first frame.
bool Running();

// Unloads the module, then closes audio and the window. The renderer is
// left as it is. After a stop signal, says which one ended the run.
void Stop();

// What the process returns after Stop: 0, or 128 + the stop signal's
// number when one came (as a shell reports a process the signal ended).
int ExitCode();

}  // namespace Lifecycle
