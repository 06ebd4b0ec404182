#include "Lifecycle.h"

#include <fmt/format.h>

#include <cstdio>

#include "GameCall.h"
#include "Global.h"
#include "Instance.h"
#include "Loader.h"
#include "Overlay.h"
#include "SceneCollisions.h"
#include "Sounds.h"
#include "StopSignals.h"
#include "World.h"
#include "audio_voices.h"
#include "r3d.h"
#include "raylib.h"
#include "resource_dir.h"

namespace Lifecycle {

namespace {

// Kept for the whole run: the module file and asset directory a reload
// would need again.
Settings Current;
int Frames = 0;

// An icon that cannot be read costs the game nothing but its look on the
// desktop: said, and the run goes on.
void SetIcon(const std::string& file) {
    Image icon = LoadImage(file.c_str());
    if (icon.data == nullptr) {
        fmt::print(stderr,
                   "The window icon \"{}\" is no PNG or JPEG image that can be read: the desktop's own is shown\n",
                   file);
        std::fflush(stderr);
        return;
    }
    SetWindowIcon(icon);
    UnloadImage(icon);
}

}  // namespace

void Start(const Settings& settings) {
    StopSignals::Catch();
    Current = settings;
    Frames = 0;

    SetConfigFlags(FLAG_WINDOW_HIGHDPI | FLAG_VSYNC_HINT);
    InitWindow(1280, 800, Current.title.c_str());
    // Without a usable window every later GL call would fail or abort.
    std::string windowError = GetWindowError();
    Crash(fmt::format("Could not open the window: {}", windowError), !windowError.empty());
    if (!Current.icon.empty()) SetIcon(Current.icon);
    InitAudioDevice();
    bool rendererUp = R3D_Init(1280, 800);
    Crash(fmt::format("Could not start the renderer: {}", R3D_GetLastError()), !rendererUp);

    if (Current.assets.empty()) {
        // Start-up goes on in the working directory; the model files the
        // module names are then looked for there, and their warnings alone
        // would not say why.
        const std::string workDir = GetWorkingDirectory();
        if (!SearchAndSetResourceDir("assets")) {
            fmt::print(stderr,
                       "No \"assets\" directory in \"{}\", in \"{}\" or up to three levels above it: files "
                       "are read from \"{}\"\n",
                       workDir, GetApplicationDirectory(), workDir);
            std::fflush(stderr);
        }
    } else {
        std::string message = fmt::format("Could not enter the asset directory \"{}\"", Current.assets);
        Crash(message, !ChangeDirectory(Current.assets.c_str()));
    }
    if (Current.fixedDeltaTime > 0.0f) SetFixedFrameTime(Current.fixedDeltaTime);

    if (Current.module.empty()) {
        LoadGame();
    } else {
        LoadGame(Current.module);
    }
    CallGame("init", game_init);
}

void Frame(const std::function<void()>& beforePresent) {
    ++Frames;
    BeginDrawing();
    R3D_Begin(GameCamera);
    World::Buffers::Draw();
    R3D_End();
    // Positional voices are heard from the camera this frame was drawn with.
    Voices::SetListener(GameCamera);
    CallGame("tick", game_tick);
    // The bodies move after the module's tick, so it reads in each tick
    // where they were drawn; a paused module's bodies wait with it.
    if (!GamePaused()) SceneCollisions::Step(GetFrameTime());
    Overlay::DrawFPSCounter();
    if (beforePresent) beforePresent();
    EndDrawing();
}

int FrameNumber() { return Frames; }

bool Running() { return !WindowShouldClose() && StopSignals::Received() == 0; }

void Stop() {
    // A value the module stored in a variable was boxed by the module's code
    // (the std::any's manager lives there): the scene goes while that code
    // is loaded, before the module's own statics do.
    Instances.clear();
    SceneCollisions::Reset();
    FreeLibrary(gamelib);
    // The module's sounds and music go before the device that plays them.
    Sounds::Reset();
    CloseAudioDevice();
    CloseWindow();
    if (const int signal = StopSignals::Received()) {
        fmt::print(stderr, "Stopped by {}: the module was unloaded and the window closed\n",
                   StopSignals::Name(signal));
        std::fflush(stderr);
    }
}

int ExitCode() { return StopSignals::ExitCode(); }

}  // namespace Lifecycle
