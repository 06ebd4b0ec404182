// Process-wide types and bindings shared by the host's files: the bridge
// entry types, the game module's bound exports, the scene camera and Crash.
#pragma once

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Windows.h"
#include "raylib.h"

using namespace Windows;

// A bridge entry without a result; also the type of an instance's hooks.
typedef std::function<void(std::vector<std::any>)> game_func;
// A bridge entry with a result.
typedef std::function<std::any(std::vector<std::any>)> game_op;

typedef void (*game_init_func)();
typedef void (*game_tick_func)();
typedef void (*game_def_func_func)(std::string, game_func);
typedef void (*game_def_op_func)(std::string, game_op);

extern Camera3D GameCamera;
extern HMODULE gamelib;
extern game_init_func game_init;
extern game_tick_func game_tick;
extern game_def_func_func game_def_func;
extern game_def_op_func game_def_op;

// When `condition` holds: shows `message` in a modal error box captioned
// "womp womp" and ends the process with exit code 1. Otherwise does nothing.
void Crash(std::string message, bool condition);
// False in runs that nobody watches (the developer host's counted runs):
// Crash then only writes the message to standard error, so a module's CI
// run ends with exit code 1 instead of waiting for a box nobody dismisses.
extern bool CrashShowsBox;

#ifdef VOSTREL_FATAL_THROWS
// Fuzz build only: a fatal error throws this, carrying Crash's message,
// instead of showing the box and exiting, so one process can go on to the
// next input. Nothing in the host catches it.
class FatalError : public std::runtime_error {
public:
    explicit FatalError(const std::string& message) : std::runtime_error(message), message_(message) {}
    // The whole message: what() stops at a NUL byte, a name may hold one.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};
#endif
