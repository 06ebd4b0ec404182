// Sounds: decoded whole at load, each with a voice of its own.
#include "audio_errors.h"
#include "audio_state.h"
#include "raylib.h"

const std::string& GetAudioLoadError() { return rlaudio::State().loadError; }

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

void UnloadSound(Sound sound) {
    if (!IsSoundValid(sound)) return;
    {
        rlaudio::MixLock lock;
        rlaudio::State().mixer.StopSource(sound.stream.buffer->clip.get());
    }
    delete sound.stream.buffer;
}

void PlaySound(Sound sound) {
    if (!IsSoundValid(sound)) return;
    AudioBuffer& buffer = *sound.stream.buffer;
    rlaudio::Mixer& mixer = rlaudio::State().mixer;
    rlaudio::MixLock lock;
    mixer.Stop(buffer.voice);
    buffer.voice = rlaudio::Mixing() ? mixer.Play(*buffer.clip, buffer.settings) : mixer.SkipId();
}

void StopSound(Sound sound) {
    if (!IsSoundValid(sound)) return;
    rlaudio::MixLock lock;
    rlaudio::State().mixer.Stop(sound.stream.buffer->voice);
}

void PauseSound(Sound sound) {
    if (!IsSoundValid(sound)) return;
    rlaudio::MixLock lock;
    rlaudio::State().mixer.SetPaused(sound.stream.buffer->voice, true);
}

void ResumeSound(Sound sound) {
    if (!IsSoundValid(sound)) return;
    rlaudio::MixLock lock;
    rlaudio::State().mixer.SetPaused(sound.stream.buffer->voice, false);
}

bool IsSoundPlaying(Sound sound) {
    if (!IsSoundValid(sound)) return false;
    rlaudio::MixLock lock;
    return rlaudio::State().mixer.IsPlaying(sound.stream.buffer->voice);
}

void SetSoundVolume(Sound sound, float volume) {
    if (!IsSoundValid(sound)) return;
    AudioBuffer& buffer = *sound.stream.buffer;
    buffer.settings.volume = rlaudio::ValidVolume(volume);
    rlaudio::MixLock lock;
    rlaudio::State().mixer.SetVolume(buffer.voice, volume);
}

void SetSoundPitch(Sound sound, float pitch) {
    if (!IsSoundValid(sound)) return;
    AudioBuffer& buffer = *sound.stream.buffer;
    buffer.settings.pitch = rlaudio::ValidPitch(pitch);
    rlaudio::MixLock lock;
    rlaudio::State().mixer.SetPitch(buffer.voice, pitch);
}

void SetSoundPan(Sound sound, float pan) {
    if (!IsSoundValid(sound)) return;
    AudioBuffer& buffer = *sound.stream.buffer;
    buffer.settings.pan = rlaudio::ValidPan(pan);
    rlaudio::MixLock lock;
    rlaudio::State().mixer.SetPan(buffer.voice, pan);
}
