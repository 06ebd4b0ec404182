// What a packaged game keeps beside its program, read by the program that
// runs it: the window's title and icon, and the asset directory. The module,
// libgame.so, lies there too and is found through the program's run path.
#pragma once

#include <string>

namespace Player {

// The files' names in the game's folder.
inline constexpr const char* TitleFile = "title.txt";
inline constexpr const char* IconFile = "icon.png";
inline constexpr const char* AssetsDir = "assets";

struct Files {
    std::string title;   // the first line of title.txt; else the program's name
    std::string icon;    // icon.png's path when there is one; else empty
    std::string assets;  // the assets directory's path, whether it exists or not
};

// The files in `dir` (a directory path ending in a separator) for the
// program named `program`.
Files Beside(const std::string& dir, const std::string& program);

}  // namespace Player
