/*
 * Runs the module's exports behind a catch-all, with one pause flag that blocks further calls
 * after a kept error until ResumeGame clears it.
 */
#include "GameCall.h"

#include <exception>

#include <fmt/format.h>

#include "Global.h"

std::function<std::string()> DescribeGameError;
std::function<void(const std::string&)> KeepRunningAfterGameError;

namespace {

bool Paused = false;

std::string WhatOfCurrentError() {
    try {
        // Needs an exception in flight: a bare throw without one calls std::terminate.
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

bool CallGame(const char* function, void (*entry)()) {
    if (Paused) return false;
    std::string failure;
    try {
        entry();
        return true;
    } catch (...) {
        failure = DescribeGameError ? DescribeGameError() : WhatOfCurrentError();
    }
    const std::string message = fmt::format("Unhandled error in the game module's {}: {}", function, failure);
    // Crash does not return here, so the empty handler below is never called.
    if (!KeepRunningAfterGameError) Crash(message, true);
    // Set before the handler runs, so a ResumeGame made inside it lasts.
    Paused = true;
    KeepRunningAfterGameError(message);
    return false;
}

bool GamePaused() { return Paused; }

void ResumeGame() { Paused = false; }
