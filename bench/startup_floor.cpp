// The floor under the host's start-up: a process that opens the same window
// with the same GL context and presents empty frames until asked to close.
// Stamps like the stamping sample module (VOSTREL_STARTUP_STAMP): "init" once
// the window is open, "tick1" when the first frame is cleared, "tick2" once
// it has been presented.
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "raylib.h"

namespace {

void Stamp(const char* what) {
    const char* path = std::getenv("VOSTREL_STARTUP_STAMP");
    if (path == nullptr) return;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::ofstream(path, std::ios::app)
        << what << ' ' << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() << '\n';
}

}  // namespace

int main() {
    SetConfigFlags(FLAG_WINDOW_HIGHDPI | FLAG_VSYNC_HINT);
    InitWindow(1280, 800, "Vostrel v0.0.0");
    Stamp("init");
    BeginDrawing();
    ClearBackground(Color{0, 0, 0, 255});
    Stamp("tick1");
    EndDrawing();
    Stamp("tick2");
    while (!WindowShouldClose()) {
        BeginDrawing();
        ClearBackground(Color{0, 0, 0, 255});
        EndDrawing();
    }
    CloseWindow();
    return 0;
}
