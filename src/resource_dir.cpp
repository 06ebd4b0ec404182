/*
 * Moves the process into a resource directory, so that relative paths opened afterwards resolve
 * there.
 */
#include "resource_dir.h"

#include <initializer_list>

#include "raylib.h"

bool SearchAndSetResourceDir(const char* folderName) {
    if (DirectoryExists(folderName)) {
        ChangeDirectory(TextFormat("%s/%s", GetWorkingDirectory(), folderName));
        return true;
    }

    const char* appDir = GetApplicationDirectory();
    // raylib's application directory already ends in a slash: "/opt/app/" and "res" give
    // "/opt/app/res", then "/opt/app/../res".
    for (const char* format : {"%s%s", "%s../%s", "%s../../%s", "%s../../../%s"}) {
        const char* candidate = TextFormat(format, appDir, folderName);
        if (DirectoryExists(candidate)) {
            ChangeDirectory(candidate);
            return true;
        }
    }
    return false;
}
