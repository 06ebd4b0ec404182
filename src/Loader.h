#pragma once

// Loads the game module, binds its four exports, registers every bridge entry
// into it and sets the camera defaults. Ends the process through Crash when
// the module or an export is missing.
void LoadGame();
