// What a Sound and a Music share: the voice each started last.
#include "audio_state.h"

namespace rlaudio {

// The lock holds off the audio thread's mixing while the voice changes.
void StopVoiceOf(AudioBuffer* buffer) {
    if (!buffer) return;
    MixLock lock;
    State().mixer.Stop(buffer->voice);
}

void PauseVoiceOf(AudioBuffer* buffer, bool paused) {
    if (!buffer) return;
    MixLock lock;
    State().mixer.SetPaused(buffer->voice, paused);
}

bool IsVoiceOfPlaying(AudioBuffer* buffer) {
    if (!buffer) return false;
    MixLock lock;
    return State().mixer.IsPlaying(buffer->voice);
}

void Retune(AudioBuffer* buffer, VoiceSettings settings) {
    if (!buffer) return;
    // Kept in the buffer as well as sent to its current voice, with each value passed through its
    // check first.
    buffer->settings = {ValidVolume(settings.volume), ValidPitch(settings.pitch), ValidPan(settings.pan)};
    MixLock lock;
    State().mixer.SetSettings(buffer->voice, buffer->settings);
}

void Unload(AudioBuffer* buffer) {
    if (!buffer) return;
    {
        // Voices on this clip or stream must stop before the delete, or the audio thread could
        // still be reading from it.
        MixLock lock;
        State().mixer.StopSource(buffer->clip ? static_cast<const void*>(buffer->clip.get()) : buffer->stream.get());
    }
    delete buffer;
}

}  // namespace rlaudio
