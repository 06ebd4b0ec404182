// Sounds: decoded whole at load, each with a voice of its own.
#include "audio_errors.h"
#include "audio_state.h"
#include "raylib.h"

// Refers to the one shared string, which the next sound or music load clears and may fill again.
// Copy it to keep the message.
const std::string& GetAudioLoadError() { return rlaudio::State().loadError; }

// The format and frame count are read before the clip moves into the buffer, since the local
// pointer is empty after that. A failed load returns a zeroed Sound, which IsSoundValid rejects.
Sound LoadSound(const char* fileName) {
    std::string& error = rlaudio::State().loadError;
    error.clear();
    std::unique_ptr<rlaudio::Clip> clip = rlaudio::DecodeFile(fileName, error);
    if (!clip) return Sound{};
    auto* buffer = new AudioBuffer{};
    Sound sound{};
    sound.stream = {buffer, static_cast<unsigned int>(clip->sampleRate), 32, static_cast<unsigned int>(clip->channels)};
    sound.frameCount = static_cast<unsigned int>(clip->Frames());
    buffer->clip = std::move(clip);
    return sound;
}

bool IsSoundValid(Sound sound) { return sound.stream.buffer != nullptr && sound.stream.buffer->clip != nullptr; }

namespace {

AudioBuffer* Valid(Sound sound) { return IsSoundValid(sound) ? sound.stream.buffer : nullptr; }

}  // namespace

void UnloadSound(Sound sound) { rlaudio::Unload(Valid(sound)); }

void PlaySound(Sound sound) {
    AudioBuffer* buffer = Valid(sound);
    if (!buffer) return;
    rlaudio::Mixer& mixer = rlaudio::State().mixer;
    rlaudio::MixLock lock;
    // A second play restarts the sound. Without this stop the old voice would play on under an id
    // the buffer no longer holds. On an ended voice it does nothing.
    mixer.Stop(buffer->voice);
    // The voice reads the clip in place through a pointer, so the buffer has to outlive it.
    buffer->voice = rlaudio::Mixing() ? mixer.Play(*buffer->clip, buffer->settings) : mixer.SkipId();
}

void StopSound(Sound sound) { rlaudio::StopVoiceOf(Valid(sound)); }

void PauseSound(Sound sound) { rlaudio::PauseVoiceOf(Valid(sound), true); }

void ResumeSound(Sound sound) { rlaudio::PauseVoiceOf(Valid(sound), false); }

bool IsSoundPlaying(Sound sound) { return rlaudio::IsVoiceOfPlaying(Valid(sound)); }

void SetSoundVolume(Sound sound, float volume) {
    // Only the volume changes; the stored pitch and pan go back in as they were, and likewise in
    // the two setters below.
    if (AudioBuffer* buffer = Valid(sound)) rlaudio::Retune(buffer, {volume, buffer->settings.pitch, buffer->settings.pan});
}

void SetSoundPitch(Sound sound, float pitch) {
    if (AudioBuffer* buffer = Valid(sound)) rlaudio::Retune(buffer, {buffer->settings.volume, pitch, buffer->settings.pan});
}

void SetSoundPan(Sound sound, float pan) {
    if (AudioBuffer* buffer = Valid(sound)) rlaudio::Retune(buffer, {buffer->settings.volume, buffer->settings.pitch, pan});
}
