// Music: a stream decoded as it plays, looping unless told otherwise.
#include "audio_state.h"
#include "raylib.h"

// The sample rate, channels and frame count are copied out before the stream moves into the
// buffer, as the local pointer is empty afterwards. The buffer lives until UnloadMusicStream.
Music LoadMusicStream(const char* fileName) {
    std::string& error = rlaudio::State().loadError;
    error.clear();
    std::unique_ptr<rlaudio::Stream> stream = rlaudio::OpenStream(fileName, error);
    if (!stream) return Music{};
    auto* buffer = new AudioBuffer{};
    Music music{};
    music.stream = {buffer, static_cast<unsigned int>(stream->sampleRate), 32,
                    static_cast<unsigned int>(stream->channels)};
    music.frameCount = static_cast<unsigned int>(stream->frames);
    music.looping = true;
    buffer->stream = std::move(stream);
    return music;
}

bool IsMusicValid(Music music) { return music.stream.buffer != nullptr && music.stream.buffer->stream != nullptr; }

namespace {

// Turns an invalid music into null, which the shared voice helpers accept and ignore.
AudioBuffer* Valid(Music music) { return IsMusicValid(music) ? music.stream.buffer : nullptr; }

}  // namespace

void UnloadMusicStream(Music music) { rlaudio::Unload(Valid(music)); }

// Calling it every frame, as game code often does, must not restart the
// music each time.
void PlayMusicStream(Music music) {
    AudioBuffer* buffer = Valid(music);
    if (!buffer) return;
    rlaudio::Mixer& mixer = rlaudio::State().mixer;
    rlaudio::MixLock lock;
    // A paused voice is still live, so playing it again resumes where it stopped. Only an ended or
    // stopped one starts from the beginning.
    if (mixer.IsLive(buffer->voice)) {
        mixer.SetPaused(buffer->voice, false);
        return;
    }
    // A skipped id is never live, so without a device each call comes through here again and
    // merely takes a new id.
    buffer->voice =
        rlaudio::Mixing() ? mixer.PlayStream(*buffer->stream, buffer->settings, music.looping) : mixer.SkipId();
}

// The device's thread decodes as it mixes, so there is nothing to refill.
void UpdateMusicStream(Music music) {
    AudioBuffer* buffer = Valid(music);
    if (!buffer) return;
    rlaudio::MixLock lock;
    // Music is passed by value, so a change to the caller's looping field reaches a running voice
    // only through this call.
    rlaudio::State().mixer.SetLooping(buffer->voice, music.looping);
}

void StopMusicStream(Music music) { rlaudio::StopVoiceOf(Valid(music)); }

void PauseMusicStream(Music music) { rlaudio::PauseVoiceOf(Valid(music), true); }

void ResumeMusicStream(Music music) { rlaudio::PauseVoiceOf(Valid(music), false); }

bool IsMusicStreamPlaying(Music music) { return rlaudio::IsVoiceOfPlaying(Valid(music)); }

void SetMusicVolume(Music music, float volume) {
    // Retune takes all three settings, so the stored pitch and pan are passed back unchanged.
    if (AudioBuffer* buffer = Valid(music)) rlaudio::Retune(buffer, {volume, buffer->settings.pitch, buffer->settings.pan});
}

float GetMusicTimeLength(Music music) {
    // Guards the division below. As an example, 441000 frames at 44100 Hz give 10 seconds.
    if (!IsMusicValid(music) || music.stream.sampleRate == 0) return 0.0f;
    return static_cast<float>(music.frameCount) / static_cast<float>(music.stream.sampleRate);
}
