// Without any display the window cannot be shown; the frame loop must end at
// once instead of running unseen and unclosable.
#include <gtest/gtest.h>

#include <cstdlib>

#include "raylib.h"

TEST(NoDisplay, WindowShouldCloseAtOnce) {
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            InitWindow(320, 200, "no display");
            std::exit(WindowShouldClose() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}
