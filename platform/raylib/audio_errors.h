// Why a load failed, for the message that reports it.
#pragma once

#include <string>

// The reason the last LoadSound or LoadMusicStream failed, naming the file
// (for example: could not read "boom.wav": No such file or directory);
// empty after a load that worked.
const std::string& GetAudioLoadError();
