#include "Global.h"

#include <cstdlib>

Camera3D GameCamera{};
HMODULE gamelib = nullptr;
game_init_func game_init = nullptr;
game_tick_func game_tick = nullptr;
game_def_func_func game_def_func = nullptr;
game_def_op_func game_def_op = nullptr;

void Crash(std::string message, bool condition) {
    if (!condition) return;
#ifdef VOSTREL_FATAL_THROWS
    throw FatalError(message);
#else
    MessageBoxA(nullptr, message.c_str(), "womp womp", MB_ICONERROR);
    std::exit(1);
#endif
}
