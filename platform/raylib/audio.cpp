// Audio device start and stop. Nothing plays yet: the device runs a silent
// callback so that it is open and ready like a real output.
#include <SDL2/SDL.h>

#include <dlfcn.h>

#include <cstring>

#include "raylib.h"

namespace {

SDL_AudioDeviceID device = 0;
bool subsystem = false;  // SDL's audio subsystem is up (with or without a device)

void Silence(void*, Uint8* stream, int length) { std::memset(stream, 0, static_cast<size_t>(length)); }

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports a missing sound card on stderr through a process-wide error
// handler; SDL loads the same library, so replacing the handler here keeps
// it quiet. The library stays loaded so the handler stays in place.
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

}  // namespace

// With no playback device start-up goes on without sound, silently.
void InitAudioDevice(void) {
    if (device != 0) return;
    QuietAlsa();
    if (!subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        subsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Silence;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
    // With no device the subsystem stays up until CloseAudioDevice: taking
    // it down waits out a device-watching thread's 100 ms poll, which would
    // land in start-up.
    if (device != 0) SDL_PauseAudioDevice(device, 0);
}

void CloseAudioDevice(void) {
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem = false;
}

bool IsAudioDeviceReady(void) { return device != 0; }
