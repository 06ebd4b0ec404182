#include "Windows.h"

#include <dlfcn.h>
#include <link.h>

#include <cerrno>
#include <string>

namespace Windows {

namespace {
unsigned long last_error = 0;
std::string last_message;

// dlerror's text, which also clears it; the fallback when it has none.
void KeepLoaderMessage(const char* fallback) {
    const char* text = dlerror();
    last_message = text != nullptr ? text : fallback;
}
}  // namespace

HMODULE LoadLibraryA(const char* fileName) {
    errno = 0;
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlopen reports by text only; errno usually carries the cause
        // (ENOENT for a missing file). Never report 0 for a failure.
        last_error = errno != 0 ? static_cast<unsigned long>(errno) : 1UL;
        KeepLoaderMessage("the library could not be loaded");
    }
    return handle;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (module == nullptr) return nullptr;
    dlerror();
    void* symbol = dlsym(module, name);
    if (symbol == nullptr) {
        last_error = 127;  // symbol not found
        KeepLoaderMessage("the symbol was not found");
    }
    return symbol;
}

bool FreeLibrary(HMODULE module) {
    if (module == nullptr) return false;
    return dlclose(module) == 0;
}

unsigned long GetLastError() { return last_error; }

const char* GetLastErrorMessage() { return last_message.c_str(); }

// Opening the same object again with RTLD_NOLOAD | RTLD_NODELETE marks it
// never to be unloaded; the second reference is dropped at once.
bool PinLibrary(HMODULE module) {
    if (module == nullptr) return false;
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) {
        dlerror();
        return false;
    }
    void* again = dlopen(map->l_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    if (again == nullptr) {
        dlerror();
        return false;
    }
    dlclose(again);
    return true;
}

}  // namespace Windows
