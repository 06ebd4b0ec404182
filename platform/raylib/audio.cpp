// The audio device: opened once at start-up, it pulls the mix from its own
// thread. Without a device sound is off: every audio call still works and
// loading still checks files, but nothing is mixed.
#include <SDL2/SDL.h>

#include <dlfcn.h>

#include <cstdio>

#include "audio_state.h"
#include "raylib.h"

namespace rlaudio {

Audio& State() {
    static Audio audio;
    return audio;
}

MixLock::MixLock() {
    if (State().device != 0) SDL_LockAudioDevice(State().device);
}

MixLock::~MixLock() {
    if (State().device != 0) SDL_UnlockAudioDevice(State().device);
}

}  // namespace rlaudio

namespace {

void MixInto(void*, Uint8* stream, int length) {
    // The device was opened for stereo float, and SDL converts from there.
    rlaudio::State().mixer.Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports a missing sound card on stderr through a process-wide error
// handler; SDL loads the same library, so replacing the handler here keeps
// it quiet (the layer says it once, in its own words). The library stays
// loaded so the handler stays in place.
void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(ErrorHandler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(IgnoreAlsaError);
}

// Once per process: a game that goes on without sound says so, and why.
void ReportSoundOff(const char* why) {
    static bool reported = false;
    if (reported) return;
    reported = true;
    std::fprintf(stderr, "Audio: sound is off: %s\n", why);
    std::fflush(stderr);
}

}  // namespace

void InitAudioDevice(void) {
    rlaudio::Audio& audio = rlaudio::State();
    if (audio.device != 0) return;
    QuietAlsa();
    if (!audio.subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ReportSoundOff(SDL_GetError());
            return;
        }
        audio.subsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms: the delay between a play and its sound
    want.callback = MixInto;
    SDL_AudioSpec have{};
    audio.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                       SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    // With no device the subsystem stays up until CloseAudioDevice: taking
    // it down waits out a device-watching thread's 100 ms poll, which would
    // land in start-up.
    if (audio.device == 0) {
        ReportSoundOff(SDL_GetError());
        return;
    }
    audio.mixer.SetOutputRate(have.freq);
    SDL_PauseAudioDevice(audio.device, 0);
}

void CloseAudioDevice(void) {
    rlaudio::Audio& audio = rlaudio::State();
    if (audio.device != 0) SDL_CloseAudioDevice(audio.device);
    audio.device = 0;
    audio.mixer.StopAll();  // nothing is mixed any more: nothing plays
    if (audio.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio.subsystem = false;
}

bool IsAudioDeviceReady(void) { return rlaudio::State().device != 0; }

void SetMasterVolume(float volume) {
    rlaudio::MixLock lock;
    rlaudio::State().mixer.SetMasterVolume(volume);
}

float GetMasterVolume(void) { return rlaudio::State().mixer.MasterVolume(); }
