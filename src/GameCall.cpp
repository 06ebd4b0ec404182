#include "GameCall.h"

#include <cstdlib>
#include <exception>
#include <iostream>

namespace {

// The text of the exception in flight, if any.
std::string CurrentError() {
    std::exception_ptr error = std::current_exception();
    if (!error) return "";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown exception";
    }
}

[[noreturn]] void ReportLoadFailure() {
    std::string failure = CurrentError();
    std::cout << GetLastError() << std::endl;
    Crash("Unhandled error while loading the game module: " +
              (failure.empty() ? std::string("the program was terminated") : failure),
          true);
    std::abort();  // Crash does not return; a build where it throws has nowhere to go
}

}  // namespace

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

HMODULE LoadGameLibrary(const char* file) {
    std::terminate_handler previous = std::set_terminate(ReportLoadFailure);
    HMODULE module = LoadLibraryA(file);
    std::set_terminate(previous);
    return module;
}
