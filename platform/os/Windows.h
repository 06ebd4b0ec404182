// The host's view of the operating system: loading the game module and the
// modal error box. Kept in a namespace of its own so the host's globals can
// bring it in with one using-directive; no system header leaks out of here.
#pragma once

#include <functional>
#include <string>

namespace Windows {

using HMODULE = void*;
using FARPROC = void*;

// Opens a shared library by file name; the platform's library search finds it
// (for the host: the directories in its run path). Null on failure.
HMODULE LoadLibraryA(const char* fileName);
// Looks up an export by its plain name; null when it is absent.
FARPROC GetProcAddress(HMODULE module, const char* name);
bool FreeLibrary(HMODULE module);
// A numeric code of the last loader error; 0 when none has happened.
unsigned long GetLastError();
// The loader's own one-line account of its last failure (LoadLibraryA or
// GetProcAddress); empty when nothing has failed.
const char* GetLastErrorMessage();
// Keeps a loaded module mapped until the process ends: a later FreeLibrary
// only drops the reference, and the module's statics are destroyed at exit.
// False when the module cannot be pinned.
bool PinLibrary(HMODULE module);

// How a run in a copy of this process ended.
struct CopyRun {
    bool ran = false;    // false: no copy could be made; `ending` says why
    bool clean = false;  // the copy ended with exit code 0
    std::string report;  // what the copy handed back through EndCopy
    std::string ending;  // how it ended otherwise: "exit code 3", "signal 11 (Segmentation fault)"
};
// Runs `work` in a short-lived copy of this process (fork) and waits for the
// copy to end; nothing `work` does reaches this process. The copy has only
// the calling thread and the window's connection is shared: `work` must not
// touch the window, GL or X, nor wait on a lock another thread may have held.
// Returning from `work` ends the copy with exit code 0; exit() in the copy
// ends it with its code, running none of this process's exit handlers.
CopyRun RunInCopy(const std::function<void()>& work);
// In the copy: hands `report` to the waiting process and ends the copy at
// once with `code`: no exit handlers, no statics destroyed, no leak check.
[[noreturn]] void EndCopy(int code, const std::string& report);

inline constexpr unsigned int MB_ICONERROR = 0x00000010;

// Shows a modal message box and blocks until it is dismissed. The text also
// goes to standard error as one line, so a run without a display still says
// what happened; when the box cannot be shown, a second line on standard
// error gives the reason. Returns 1 (the OK button) either way.
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned int type);

}  // namespace Windows
