// Crash must never end silently: when the error box cannot appear (no
// display here), the message still reaches standard error, followed by the
// reason the box failed, and the exit code is still 1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Global.h"

namespace {

void CrashWithoutDisplay(bool condition) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Crash("Could not find the thing \"x\"", condition);
    std::exit(7);  // reached only when Crash returned
}

TEST(CrashWithoutBox, WritesTheMessageAndWhyTheBoxFailedThenExitsOne) {
    EXPECT_EXIT(CrashWithoutDisplay(true), testing::ExitedWithCode(1),
                "womp womp: Could not find the thing \"x\"\n"
                "The error box could not be shown: [^\n]+\n");
}

TEST(CrashWithoutBox, AFalseConditionReturnsWithoutAWord) {
    EXPECT_EXIT(CrashWithoutDisplay(false), testing::ExitedWithCode(7), "^$");
}

}  // namespace
