/*
 * Calls a module export, copying the text of an escaping exception so that Crash runs after the
 * handlers have finished.
 */
#include "GameCall.h"

#include <exception>
#include <string>

#include "Global.h"

void CallGame(void (*entry)()) {
    std::string failure;
    try {
        entry();
        return;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown exception";
    }
    Crash("Unhandled error in the game module: " + failure, true);
}
