/*
 * Owns the sounds and one music stream; Reset unloads them before dropping the handles, so a
 * second Reset finds nothing.
 */
#include "Sounds.h"

namespace Sounds {

std::unordered_map<std::string, Sound> Loaded;
Music CurrentMusic{};
std::string CurrentMusicPath;
float MusicVolume = 1.0f;

void Reset() {
    for (auto& [name, sound] : Loaded) UnloadSound(sound);
    Loaded.clear();
    UnloadMusicStream(CurrentMusic);
    CurrentMusic = Music{};
    CurrentMusicPath.clear();
    MusicVolume = 1.0f;
}

}  // namespace Sounds
