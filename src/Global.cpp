/*
 * Holds the host's process-wide state and ends the process on a fatal condition.
 */
#include "Global.h"

#include <cstdio>
#include <cstdlib>

Camera3D GameCamera{};
HMODULE gamelib = nullptr;
game_init_func game_init = nullptr;
game_tick_func game_tick = nullptr;
game_def_func_func game_def_func = nullptr;
game_def_op_func game_def_op = nullptr;
bool CrashShowsBox = true;

void Crash(std::string message, bool condition) {
    if (!condition) return;
#ifdef VOSTREL_FATAL_THROWS
    throw FatalError(message);
#else
    if (CrashShowsBox) {
        MessageBoxA(nullptr, message.c_str(), "womp womp", MB_ICONERROR);
    } else {
        std::fprintf(stderr, "womp womp: %s\n", message.c_str());
        std::fflush(stderr);
    }
    // Static destructors still run here, but the stack is not unwound: locals of the callers are
    // never destroyed.
    std::exit(1);
#endif
}
