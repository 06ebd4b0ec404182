// Music: a stream decoded as it plays, looping unless told otherwise.
#include "audio_state.h"
#include "raylib.h"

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

void UnloadMusicStream(Music music) {
    if (!IsMusicValid(music)) return;
    {
        rlaudio::MixLock lock;
        rlaudio::State().mixer.StopSource(music.stream.buffer->stream.get());
    }
    delete music.stream.buffer;
}

// Calling it every frame, as game code often does, must not restart the
// music each time.
void PlayMusicStream(Music music) {
    if (!IsMusicValid(music)) return;
    AudioBuffer& buffer = *music.stream.buffer;
    rlaudio::Mixer& mixer = rlaudio::State().mixer;
    rlaudio::MixLock lock;
    if (mixer.IsLive(buffer.voice)) {
        mixer.SetPaused(buffer.voice, false);
        return;
    }
    buffer.voice =
        rlaudio::Mixing() ? mixer.PlayStream(*buffer.stream, buffer.settings, music.looping) : mixer.SkipId();
}

// The device's thread decodes as it mixes, so there is nothing to refill.
void UpdateMusicStream(Music music) {
    if (!IsMusicValid(music)) return;
    rlaudio::MixLock lock;
    rlaudio::State().mixer.SetLooping(music.stream.buffer->voice, music.looping);
}

void StopMusicStream(Music music) {
    if (!IsMusicValid(music)) return;
    rlaudio::MixLock lock;
    rlaudio::State().mixer.Stop(music.stream.buffer->voice);
}

void PauseMusicStream(Music music) {
    if (!IsMusicValid(music)) return;
    rlaudio::MixLock lock;
    rlaudio::State().mixer.SetPaused(music.stream.buffer->voice, true);
}

void ResumeMusicStream(Music music) {
    if (!IsMusicValid(music)) return;
    rlaudio::MixLock lock;
    rlaudio::State().mixer.SetPaused(music.stream.buffer->voice, false);
}

bool IsMusicStreamPlaying(Music music) {
    if (!IsMusicValid(music)) return false;
    rlaudio::MixLock lock;
    return rlaudio::State().mixer.IsPlaying(music.stream.buffer->voice);
}

void SetMusicVolume(Music music, float volume) {
    if (!IsMusicValid(music)) return;
    AudioBuffer& buffer = *music.stream.buffer;
    buffer.settings.volume = rlaudio::ValidVolume(volume);
    rlaudio::MixLock lock;
    rlaudio::State().mixer.SetVolume(buffer.voice, volume);
}

float GetMusicTimeLength(Music music) {
    if (!IsMusicValid(music) || music.stream.sampleRate == 0) return 0.0f;
    return static_cast<float>(music.frameCount) / static_cast<float>(music.stream.sampleRate);
}
