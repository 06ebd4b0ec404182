// What a screen suite does when it finds no display. Run by hand without
// one, it skips. The test command always provides a screen (a virtual one
// per test) and sets VOSTREL_REQUIRE_SCREEN=1: there a missing display is a
// fault of the run, and a skip would read as a pass, so it fails instead.
// A display that is there but on which the runtime cannot start is a
// failure everywhere; that is each suite's own check, not this one.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testsupport {

inline bool ScreenRequired() {
    const char* value = std::getenv("VOSTREL_REQUIRE_SCREEN");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

inline bool DisplaySet() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

}  // namespace testsupport

// Ends the current test for want of a display: skipped, or failed where a
// screen is required. A macro, as both end the function that uses it.
#define VOSTREL_NO_DISPLAY(why)                                                        \
    do {                                                                               \
        if (testsupport::ScreenRequired()) {                                           \
            GTEST_FAIL() << why << " (VOSTREL_REQUIRE_SCREEN=1: a screen must be here)"; \
        } else {                                                                       \
            GTEST_SKIP() << why;                                                       \
        }                                                                              \
    } while (0)
