// Why a window could not be had is kept for the caller to report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "raylib.h"

namespace {

// Runs in a child process: the window layer's state is process-wide. Exits
// 0 when `check` holds for what InitWindow left behind.
template <class Check>
void InChild(const char* display, Check check) {
    EXPECT_EXIT(
        {
            if (display) {
                setenv("DISPLAY", display, 1);
            } else {
                unsetenv("DISPLAY");
            }
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            InitWindow(320, 200, "window error");
            std::exit(check(std::string(GetWindowError())) ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

TEST(WindowError, NamesTheDisplayThatCouldNotBeReached) {
    // No server answers there (display numbers this high are never started).
    InChild(":59999", [](const std::string& error) {
        return !IsWindowReady() && WindowShouldClose() &&
               error.starts_with("no display could be reached (DISPLAY \":59999\"): ");
    });
}

TEST(WindowError, NamesTheFallbackWhenThereIsNoDisplayAtAll) {
    InChild(nullptr, [](const std::string& error) {
        return WindowShouldClose() && error.starts_with("no display: SDL fell back to its \"") &&
               error.find("video driver") != std::string::npos;
    });
}

}  // namespace
