#include "Windows.h"

#include <dlfcn.h>

#include <cerrno>

namespace Windows {

namespace {
unsigned long last_error = 0;
}

HMODULE LoadLibraryA(const char* fileName) {
    errno = 0;
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlopen reports by text only; errno usually carries the cause
        // (ENOENT for a missing file). Never report 0 for a failure.
        last_error = errno != 0 ? static_cast<unsigned long>(errno) : 1UL;
        dlerror();
    }
    return handle;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (module == nullptr) return nullptr;
    dlerror();
    void* symbol = dlsym(module, name);
    if (symbol == nullptr) {
        last_error = 127;  // symbol not found
        dlerror();
    }
    return symbol;
}

bool FreeLibrary(HMODULE module) {
    if (module == nullptr) return false;
    return dlclose(module) == 0;
}

unsigned long GetLastError() { return last_error; }

}  // namespace Windows
