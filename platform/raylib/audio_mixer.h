// The mix: voices reading decoded clips or music streams, each with its own
// volume, pitch and pan, summed into the device's stereo float buffer. It
// knows nothing of the device; its owner locks the device around every
// call from the main thread while the device's thread runs Mix.
#pragma once

#include <array>
#include <vector>

#include "audio_decode.h"

namespace rlaudio {

inline constexpr int VoiceLimit = 32;  // sound voices playing at once
inline constexpr int MusicLimit = 8;   // music streams playing at once

// Values from game code are brought into range here: volume 0 to 1, pitch
// 1/64 to 64 (a pitch of 0 would hold its voice forever), pan 0 to 1. Not a
// number gives silence, normal speed or the centre.
float ValidVolume(float volume);
float ValidPitch(float pitch);
float ValidPan(float pan);

struct VoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;  // 2 plays an octave higher in half the time
    float pan = 0.5f;    // 0.5 centre, 1 left, 0 right
};

// A balance law: the centre leaves both channels at full level, so a sound
// plays at its recorded level unless it is panned; panning fades the far
// channel out.
struct Gains {
    float left;
    float right;
};
Gains PanGains(float pan);

class Mixer {
public:
    Mixer();

    void SetOutputRate(int rate) { outputRate_ = rate; }

    // Each play gets a new id (> 0), never reused. When every voice of its
    // kind is busy, the oldest one is cut to make room: the newest sounds
    // are the ones a player is reacting to.
    int Play(const Clip& clip, VoiceSettings settings);
    int PlayStream(Stream& stream, VoiceSettings settings, bool looping);
    // An id given while nothing is mixed (no device): it names no voice.
    int SkipId() { return nextId_++; }

    // Ids of ended, cut, stopped or never-given voices are ignored.
    void Stop(int id);
    void SetPaused(int id, bool paused);
    bool IsPlaying(int id) const;  // live and not paused
    bool IsLive(int id) const;     // playing or paused
    void SetVolume(int id, float volume);
    void SetPitch(int id, float pitch);
    void SetPan(int id, float pan);
    void SetSettings(int id, VoiceSettings settings);
    void SetLooping(int id, bool looping);
    // Stops every voice that reads this clip or stream, before it goes.
    void StopSource(const void* source);
    void StopAll();

    void SetMasterVolume(float volume) { masterVolume_ = ValidVolume(volume); }
    float MasterVolume() const { return masterVolume_; }

    // Writes `frames` interleaved stereo frames (runs on the device's thread).
    void Mix(float* stereo, int frames);

private:
    static constexpr int ChunkFrames = 1024;  // a stream is decoded this much at a time

    struct Voice {
        int id = 0;  // 0: free
        const Clip* clip = nullptr;
        size_t cursor = 0;
        Stream* stream = nullptr;
        bool looping = false;
        std::vector<float> chunk;  // decoded stereo frames of a stream
        int chunkFrames = 0;
        int chunkPosition = 0;
        // Linear interpolation between two source frames, `phase` of the
        // way from `previous` to `next`; the source advances by `step`.
        std::array<float, 2> previous{};
        std::array<float, 2> next{};
        double phase = 0.0;
        bool draining = false;  // `next` is past the end
        int sourceRate = 0;
        VoiceSettings settings;
        bool paused = false;
    };

    Voice& Take(Voice* first, Voice* last);
    int Start(Voice& voice, VoiceSettings settings, int sourceRate);
    Voice* Find(int id);
    const Voice* Find(int id) const;
    bool Fetch(Voice& voice, std::array<float, 2>& frame);
    void MixVoice(Voice& voice, float* stereo, int frames);
    static void Free(Voice& voice);

    std::array<Voice, VoiceLimit> sounds_;
    std::array<Voice, MusicLimit> music_;
    int nextId_ = 1;
    int outputRate_ = 48000;
    float masterVolume_ = 1.0f;
};

}  // namespace rlaudio
