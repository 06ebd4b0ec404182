#include "Loader.h"

#include <iostream>

#include <fmt/format.h>

#include "Global.h"
#include "ModuleBinding.h"
#include "World.h"

namespace {

// The messages keep their historical text, which names the module by its
// name on another platform. `namedFile`: the file was named by the user,
// whom the bare "not found" would leave guessing which file and why.
void Load(const std::string& moduleFile, bool namedFile) {
    gamelib = LoadGameLibrary(moduleFile.c_str(), LoadKind::First);
    std::cout << GetLastError() << std::endl;
    std::string notFound = "game.dll not found";
    if (namedFile && gamelib == nullptr)
        notFound = fmt::format("game.dll not found: \"{}\": {}", moduleFile, LoaderReason(moduleFile));
    Crash(notFound, gamelib == nullptr);

    const GameExports exports = FindGameExports(gamelib);
    Crash("Init function not found in game.dll.", exports.init == nullptr);
    Crash("Tick function not found in game.dll.", exports.tick == nullptr);
    Crash("Invalid dll. You probably didn't generate this properly.", exports.define_func == nullptr);
    Crash("Invalid dll. You probably didn't generate this properly.", exports.define_op == nullptr);
    BindGame(gamelib, exports);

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

}  // namespace

void LoadGame() { Load(DefaultGameModule, false); }

void LoadGame(const std::string& moduleFile) { Load(moduleFile, true); }
