#include "ModuleBinding.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string_view>

namespace {

// Whether the load in progress is the first; read by the terminate handler,
// which takes no arguments.
LoadKind Loading = LoadKind::First;

// The text of the exception in flight; a plain terminate has none.
std::string CurrentError() {
    std::exception_ptr error = std::current_exception();
    if (!error) return "the program was terminated";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown exception";
    }
}

[[noreturn]] void ReportLoadFailure() {
    const std::string failure = CurrentError();
    if (Loading == LoadKind::First) std::cout << GetLastError() << std::endl;
    Crash("Unhandled error while loading the game module: " + failure, true);
    std::abort();  // Crash does not return; a build where it throws has nowhere to go
}

// In the trial copy: the error goes back to the running host, which stays.
[[noreturn]] void ReportTrialFailure() { EndCopy(1, CurrentError()); }

}  // namespace

HMODULE LoadGameLibrary(const char* file, LoadKind kind) {
    Loading = kind;
    std::terminate_handler previous = std::set_terminate(ReportLoadFailure);
    HMODULE module = LoadLibraryA(file);
    std::set_terminate(previous);
    return module;
}

std::string TrialLoadProblem(const char* file) {
    const CopyRun trial = RunInCopy([file] {
        // In the copy nothing else runs: an error out of a constructor is
        // reported whether it reaches std::terminate or comes out of the load.
        std::set_terminate(ReportTrialFailure);
        try {
            LoadLibraryA(file);
        } catch (...) {
            ReportTrialFailure();
        }
    });
    // Without a copy the real load goes on: an error there ends the host
    // through Crash, as on the first load.
    if (!trial.ran || trial.clean) return "";
    if (!trial.report.empty()) return "unhandled error while loading it: " + trial.report;
    return "loading it ended its trial process with " + trial.ending;
}

std::string LoaderReason(const std::string& file) {
    std::string_view text = GetLastErrorMessage();
    const std::string prefix = file + ": ";
    if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
    return std::string(text);
}

GameExports FindGameExports(HMODULE module) {
    GameExports found;
    found.init = reinterpret_cast<game_init_func>(GetProcAddress(module, "init"));
    found.tick = reinterpret_cast<game_tick_func>(GetProcAddress(module, "tick"));
    found.define_func = reinterpret_cast<game_def_func_func>(GetProcAddress(module, "define_func"));
    found.define_op = reinterpret_cast<game_def_op_func>(GetProcAddress(module, "define_op"));
    found.reload = reinterpret_cast<void (*)()>(GetProcAddress(module, "reload"));
    return found;
}

const char* MissingExport(const GameExports& exports) {
    if (exports.init == nullptr) return "init";
    if (exports.tick == nullptr) return "tick";
    if (exports.define_func == nullptr) return "define_func";
    if (exports.define_op == nullptr) return "define_op";
    return nullptr;
}

void BindGame(HMODULE module, const GameExports& exports) {
    gamelib = module;
    game_init = exports.init;
    game_tick = exports.tick;
    game_def_func = exports.define_func;
    game_def_op = exports.define_op;
}
