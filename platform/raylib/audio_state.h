// State shared by the audio parts of the layer: the device, the one mixer
// it plays, and what a Sound or Music points to.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "audio_mixer.h"

// What Sound::stream.buffer and Music::stream.buffer point to: the decoded
// clip or the music's stream, and the settings PlaySound or PlayMusicStream
// start their voice with.
struct AudioBuffer {
    std::unique_ptr<rlaudio::Clip> clip;
    std::unique_ptr<rlaudio::Stream> stream;
    int voice = 0;  // the voice PlaySound or PlayMusicStream started last
    rlaudio::VoiceSettings settings;
};

namespace rlaudio {

struct Audio {
    SDL_AudioDeviceID device = 0;  // 0: sound is off
    bool subsystem = false;        // SDL's audio subsystem is up (with or without a device)
    Mixer mixer;
    std::string loadError;  // why the last load failed; empty after a success
};

Audio& State();

// Keeps the device's thread out of the mixer while the main thread changes
// it. Without a device it does nothing.
class MixLock {
public:
    MixLock();
    ~MixLock();
    MixLock(const MixLock&) = delete;
    MixLock& operator=(const MixLock&) = delete;
};

// What a Sound and a Music do alike, on the voice it started last. A null
// buffer (an invalid sound or music) does nothing.
void StopVoiceOf(AudioBuffer* buffer);
void PauseVoiceOf(AudioBuffer* buffer, bool paused);
bool IsVoiceOfPlaying(AudioBuffer* buffer);
// Keeps the settings for the next play and gives them to the voice now.
void Retune(AudioBuffer* buffer, VoiceSettings settings);
// Stops every voice that reads it, then frees it.
void Unload(AudioBuffer* buffer);

// True when voices play; false when sound is off, and a play then only
// hands out an id.
inline bool Mixing() { return State().device != 0; }

}  // namespace rlaudio
