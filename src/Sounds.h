// What a module plays: the sounds it loaded by name and the one music
// stream. Like the overlay's fonts it all lives in the host, so it survives
// a reload of the module, and voices started before a reload play on.
#pragma once

#include <string>
#include <unordered_map>

#include "raylib.h"

namespace Sounds {

extern std::unordered_map<std::string, Sound> Loaded;

// The music stream and the file it was loaded from; an invalid Music (null
// buffer) when none is loaded.
extern Music CurrentMusic;
extern std::string CurrentMusicPath;
// Kept apart from the stream, so music started later plays at it too.
extern float MusicVolume;

// Unloads every sound and the music (a test's fresh start).
void Reset();

}  // namespace Sounds
