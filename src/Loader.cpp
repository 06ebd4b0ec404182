#include "Loader.h"

#include <iostream>

#include "GameCall.h"
#include "Global.h"
#include "World.h"

void LoadGame() { LoadGame(DefaultGameModule); }

// The messages keep their historical text, which names the module by its
// name on another platform.
void LoadGame(const std::string& moduleFile) {
    gamelib = LoadGameLibrary(moduleFile.c_str());
    std::cout << GetLastError() << std::endl;
    Crash("game.dll not found", gamelib == nullptr);

    game_init = reinterpret_cast<game_init_func>(GetProcAddress(gamelib, "init"));
    Crash("Init function not found in game.dll.", game_init == nullptr);

    game_tick = reinterpret_cast<game_tick_func>(GetProcAddress(gamelib, "tick"));
    Crash("Tick function not found in game.dll.", game_tick == nullptr);

    game_def_func = reinterpret_cast<game_def_func_func>(GetProcAddress(gamelib, "define_func"));
    Crash("Invalid dll. You probably didn't generate this properly.", game_def_func == nullptr);

    game_def_op = reinterpret_cast<game_def_op_func>(GetProcAddress(gamelib, "define_op"));
    Crash("Invalid dll. You probably didn't generate this properly.", game_def_op == nullptr);

    World::Initialize();

    GameCamera.position.x = 0.0f;
    GameCamera.position.y = 0.0f;
    GameCamera.position.z = 0.0f;
    GameCamera.target.x = GameCamera.position.x;
    GameCamera.target.y = GameCamera.position.y;
    GameCamera.target.z = GameCamera.position.z + 1.0f;
    GameCamera.up = Vector3{0.0f, 1.0f, 0.0f};
    GameCamera.fovy = 70.0f;
}
