// File-system and text helpers.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "raylib.h"

namespace {

constexpr int TextBuffers = 4;
constexpr int TextBufferLength = 1024;

}  // namespace

bool DirectoryExists(const char* dirPath) {
    struct stat info;
    return dirPath && stat(dirPath, &info) == 0 && S_ISDIR(info.st_mode);
}

// Any existing path counts, directories included.
bool FileExists(const char* fileName) { return fileName && access(fileName, F_OK) == 0; }

const char* GetWorkingDirectory(void) {
    static char path[PATH_MAX + 1];
    if (!getcwd(path, sizeof path)) path[0] = '\0';
    return path;
}

const char* GetApplicationDirectory(void) {
    static char path[PATH_MAX + 2];
    ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0) return std::strcpy(path, "./");
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (slash) slash[1] = '\0';
    else std::strcpy(path, "./");
    return path;
}

bool ChangeDirectory(const char* dir) { return dir && chdir(dir) == 0; }

// Results rotate through a few static buffers, so several can be alive at
// once (e.g. as arguments of one call); a fifth call reuses the first.
const char* TextFormat(const char* text, ...) {
    static std::array<std::array<char, TextBufferLength>, TextBuffers> buffers{};
    static int index = 0;
    char* buffer = buffers[index].data();
    index = (index + 1) % TextBuffers;
    buffer[0] = '\0';
    if (!text) return buffer;
    va_list args;
    va_start(args, text);
    int needed = std::vsnprintf(buffer, TextBufferLength, text, args);
    va_end(args);
    // Truncated output is marked at its end.
    if (needed >= TextBufferLength) std::strcpy(buffer + TextBufferLength - 4, "...");
    return buffer;
}
