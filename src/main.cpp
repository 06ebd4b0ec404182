#include "GameCall.h"
#include "Global.h"
#include "Loader.h"
#include "World.h"
#include "r3d.h"
#include "raylib.h"
#include "resource_dir.h"

int main() {
    SetConfigFlags(FLAG_WINDOW_HIGHDPI | FLAG_VSYNC_HINT);
    InitWindow(1280, 800, "Vostrel v0.0.0");
    InitAudioDevice();
    R3D_Init(1280, 800);
    SearchAndSetResourceDir("assets");
    LoadGame();
    CallGame(game_init);

    while (!WindowShouldClose()) {
        BeginDrawing();
        R3D_Begin(GameCamera);
        World::Buffers::Draw();
        R3D_End();
        CallGame(game_tick);
        DrawFPS(10, 10);
        EndDrawing();
    }

    FreeLibrary(gamelib);
    CloseAudioDevice();
    CloseWindow();
    return 0;
}
