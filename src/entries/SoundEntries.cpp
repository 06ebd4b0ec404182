// Sounds, voices and music: entries beside the 95, for modules that ask for
// them. Sounds are loaded by name from the asset directory and played as
// voices (audio_voices.h): each play has an id of its own that a module can
// stop, move or ask about, and a stale id changes nothing. Without a sound
// card every entry works and nothing is heard.
#include <fmt/format.h>

#include <cmath>

#include "Entries.h"
#include "Overlay.h"
#include "Params.h"
#include "Sounds.h"
#include "audio_errors.h"
#include "audio_voices.h"

// The handlers share names with the layer's functions: every call to the
// layer is qualified with ::.
namespace World::Entries {

namespace {

// The layer would quietly clamp these; a value the game cannot have meant
// is its mistake, and it hears of it as of an argument of the wrong kind.
float VolumeArg(const Params& params, std::size_t i) {
    float volume = Arg<float>(params, i);
    if (!(volume >= 0.0f)) ThrowArgumentValue(i, "a volume of 0 or more", volume);
    return volume;
}

float PitchArg(const Params& params, std::size_t i) {
    float pitch = Arg<float>(params, i);
    if (!(pitch > 0.0f) || std::isinf(pitch)) ThrowArgumentValue(i, "a pitch above 0", pitch);
    return pitch;
}

float PanArg(const Params& params, std::size_t i) {
    float pan = Arg<float>(params, i);
    if (!(pan >= 0.0f && pan <= 1.0f)) ThrowArgumentValue(i, "a pan from 0 (right) to 1 (left)", pan);
    return pan;
}

// The sound loaded under `name`, or an invalid one, said once per name.
Sound SoundNamed(const char* entry, const std::string& name) {
    auto found = Sounds::Loaded.find(name);
    if (found != Sounds::Loaded.end()) return found->second;
    Overlay::ReportOnce(fmt::format("{}: no sound named \"{}\" (load it with Sound.Load first)", entry, name));
    return Sound{};
}

}  // namespace

// A file that cannot be used is reported, naming the entry and the file, and
// the game goes on, as with a model file: a name that did not load plays
// nothing. Loading a name again replaces it (its voices stop).
void SoundLoad(Params params) {
    std::string name = Arg<std::string>(params, 0);
    std::string path = Arg<std::string>(params, 1);
    Sound sound = ::LoadSound(path.c_str());
    if (!IsSoundValid(sound)) {
        Overlay::ReportOnce(fmt::format("Sound.Load: could not load sound \"{}\": {}", name, GetAudioLoadError()));
        return;
    }
    auto [slot, inserted] = Sounds::Loaded.try_emplace(name, sound);
    if (!inserted) {
        ::UnloadSound(slot->second);
        slot->second = sound;
    }
}

// Every argument is checked before anything plays; 0 is no voice.
std::any SoundPlay(Params params) {
    std::string name = Arg<std::string>(params, 0);
    float volume = VolumeArg(params, 1);
    float pitch = PitchArg(params, 2);
    float pan = PanArg(params, 3);
    return Voices::Play(SoundNamed("Sound.Play", name), volume, pitch, pan);
}

std::any SoundPlayAt(Params params) {
    std::string name = Arg<std::string>(params, 0);
    Vector3 position = Vector3Arg(params, 1);
    float volume = VolumeArg(params, 2);
    return Voices::PlayAt(SoundNamed("Sound.PlayAt", name), position, volume);
}

void VoiceStop(Params params) { Voices::Stop(Arg<int>(params, 0)); }

void VoiceSetPosition(Params params) {
    int voice = Arg<int>(params, 0);
    Voices::SetPosition(voice, Vector3Arg(params, 1));
}

std::any VoiceIsPlaying(Params params) { return Voices::IsPlaying(Arg<int>(params, 0)); }

// One music at a time. The file already playing goes on (a tick may ask
// every frame); another file replaces it from its start. A file that cannot
// be played is said once and leaves no music.
void MusicPlay(Params params) {
    std::string path = Arg<std::string>(params, 0);
    bool looping = Arg<bool>(params, 1);
    Music& music = Sounds::CurrentMusic;
    if (path != Sounds::CurrentMusicPath || !IsMusicValid(music)) {
        ::UnloadMusicStream(music);
        music = ::LoadMusicStream(path.c_str());
        Sounds::CurrentMusicPath = path;
        if (!IsMusicValid(music)) {
            Overlay::ReportOnce(fmt::format("Music.Play: could not play music: {}", GetAudioLoadError()));
            return;
        }
        ::SetMusicVolume(music, Sounds::MusicVolume);
    }
    music.looping = looping;
    ::UpdateMusicStream(music);
    ::PlayMusicStream(music);
}

void MusicStop(Params) { ::StopMusicStream(Sounds::CurrentMusic); }

void MusicSetVolume(Params params) {
    Sounds::MusicVolume = VolumeArg(params, 0);
    ::SetMusicVolume(Sounds::CurrentMusic, Sounds::MusicVolume);
}

void AudioSetMasterVolume(Params params) { ::SetMasterVolume(VolumeArg(params, 0)); }

}  // namespace World::Entries
