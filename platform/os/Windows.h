// The host's view of the operating system: loading the game module and the
// modal error box. Kept in a namespace of its own so the host's globals can
// bring it in with one using-directive; no system header leaks out of here.
#pragma once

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

inline constexpr unsigned int MB_ICONERROR = 0x00000010;

// Shows a modal message box and blocks until it is dismissed. The text also
// goes to standard error as one line, so a run without a display still says
// what happened; when the box cannot be shown, a second line on standard
// error gives the reason. Returns 1 (the OK button) either way.
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned int type);

}  // namespace Windows
