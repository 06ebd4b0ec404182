#pragma once

#include <string>

// The module the host loads when it is not told otherwise. A bare file name:
// the library search finds it through the host's run path, that is beside
// the executable, never in the working directory.
inline constexpr const char* DefaultGameModule = "libgame.so";

// Loads the game module, binds its four exports, registers every bridge entry
// into it and sets the camera defaults. Ends the process through Crash when
// the module or an export is missing. The messages name "game.dll" whatever
// the file is called.
void LoadGame();
// The same with another module file: a name with a slash is opened as given
// (a relative one against the working directory of this moment), a bare name
// goes through the library search as the default does. A file that cannot
// be loaded is named in the message, with the loader's reason:
// game.dll not found: "<file>": <reason>.
void LoadGame(const std::string& moduleFile);
