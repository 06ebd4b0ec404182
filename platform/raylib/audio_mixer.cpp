/*
 * Adds sounds and music into one stereo buffer, resampling each to the output rate. Play and
 * PlayStream take a voice from separate fixed pools, point it at its source, and let Start fetch
 * the first frame. Mix then pulls further frames through MixVoice and Fetch until the source runs
 * dry and the voice frees itself. Later calls reach a voice by id alone, so one made after the
 * voice has ended finds nothing.
 */
#include "audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace rlaudio {

// NaN is tested first because it fails every comparison and would pass through std::clamp
// unchanged.
float ValidVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

float ValidPitch(float pitch) { return std::isnan(pitch) ? 1.0f : std::clamp(pitch, 1.0f / 64.0f, 64.0f); }

float ValidPan(float pan) { return std::isnan(pan) ? 0.5f : std::clamp(pan, 0.0f, 1.0f); }

// The slope of 2 keeps the near channel at 1 while the far one fades: pan 0.25 gives left 0.5 and
// right min(1, 1.5) = 1.
Gains PanGains(float pan) { return {std::min(1.0f, 2.0f * pan), std::min(1.0f, 2.0f * (1.0f - pan))}; }

Mixer::Mixer() {
    // Only music voices decode through a chunk. Sizing it once here, two floats per frame, means
    // Fetch never has to grow it.
    for (Voice& voice : music_) voice.chunk.resize(2 * ChunkFrames);
}

Mixer::Voice& Mixer::Take(Voice* first, Voice* last) {
    Voice* free = std::find_if(first, last, [](const Voice& v) { return v.id == 0; });
    if (free != last) return *free;
    // Ids grow with every play: the lowest is the oldest.
    Voice& oldest = *std::min_element(first, last, [](const Voice& a, const Voice& b) { return a.id < b.id; });
    Free(oldest);
    return oldest;
}

// Clearing the pointers matters as much as the id: Fetch chooses between clip and stream by
// whether clip is null. The chunk keeps its memory for the next stream.
void Mixer::Free(Voice& voice) {
    voice.id = 0;
    voice.clip = nullptr;
    voice.stream = nullptr;
}

// The source pointer and read position must be set before this call, since it already fetches a
// frame. An empty source starts out draining, and the first MixVoice frees it without a sound.
int Mixer::Start(Voice& voice, VoiceSettings settings, int sourceRate) {
    voice.id = nextId_++;
    voice.sourceRate = sourceRate;
    voice.settings = {ValidVolume(settings.volume), ValidPitch(settings.pitch), ValidPan(settings.pan)};
    voice.paused = false;
    // The first Mix step moves `next` into `previous` and fetches again,
    // so the voice starts exactly on the source's first frame.
    voice.next = {0.0f, 0.0f};
    voice.draining = !Fetch(voice, voice.next);
    voice.phase = 1.0;
    return voice.id;
}

int Mixer::Play(const Clip& clip, VoiceSettings settings) {
    Voice& voice = Take(sounds_.data(), sounds_.data() + sounds_.size());
    voice.clip = &clip;
    voice.cursor = 0;
    return Start(voice, settings, clip.sampleRate);
}

int Mixer::PlayStream(Stream& stream, VoiceSettings settings, bool looping) {
    Voice& voice = Take(music_.data(), music_.data() + music_.size());
    stream.Rewind();
    voice.stream = &stream;
    voice.looping = looping;
    // An empty chunk makes the Fetch inside Start read from the rewound stream instead of
    // replaying what the voice's last stream left behind.
    voice.chunkFrames = 0;
    voice.chunkPosition = 0;
    return Start(voice, settings, stream.sampleRate);
}

Mixer::Voice* Mixer::Find(int id) {
    return const_cast<Voice*>(static_cast<const Mixer*>(this)->Find(id));
}

const Mixer::Voice* Mixer::Find(int id) const {
    // Free voices carry id 0, so without this test a lookup of 0 would return one of them.
    if (id <= 0) return nullptr;
    for (const Voice& voice : sounds_)
        if (voice.id == id) return &voice;
    for (const Voice& voice : music_)
        if (voice.id == id) return &voice;
    return nullptr;
}

void Mixer::Stop(int id) {
    if (Voice* voice = Find(id)) Free(*voice);
}

void Mixer::SetPaused(int id, bool paused) {
    if (Voice* voice = Find(id)) voice->paused = paused;
}

bool Mixer::IsPlaying(int id) const {
    const Voice* voice = Find(id);
    return voice && !voice->paused;
}

bool Mixer::IsLive(int id) const { return Find(id) != nullptr; }

void Mixer::SetVolume(int id, float volume) {
    if (Voice* voice = Find(id)) voice->settings.volume = ValidVolume(volume);
}

void Mixer::SetPitch(int id, float pitch) {
    if (Voice* voice = Find(id)) voice->settings.pitch = ValidPitch(pitch);
}

void Mixer::SetPan(int id, float pan) {
    if (Voice* voice = Find(id)) voice->settings.pan = ValidPan(pan);
}

void Mixer::SetSettings(int id, VoiceSettings settings) {
    SetVolume(id, settings.volume);
    SetPitch(id, settings.pitch);
    SetPan(id, settings.pan);
}

void Mixer::SetLooping(int id, bool looping) {
    // Fetch reads the flag only when the stream runs out, so a change made before then still
    // decides whether it loops. Clip voices ignore it.
    if (Voice* voice = Find(id)) voice->looping = looping;
}

void Mixer::StopSource(const void* source) {
    for (Voice& voice : sounds_)
        if (voice.clip == source) Free(voice);
    for (Voice& voice : music_)
        if (voice.stream == source) Free(voice);
}

void Mixer::StopAll() {
    for (Voice& voice : sounds_) Free(voice);
    for (Voice& voice : music_) Free(voice);
}

bool Mixer::Fetch(Voice& voice, std::array<float, 2>& frame) {
    if (voice.clip) {
        const Clip& clip = *voice.clip;
        if (voice.cursor >= clip.Frames()) return false;
        const float* at = clip.samples.data() + voice.cursor * static_cast<size_t>(clip.channels);
        // For a mono clip both indexes are 0, so the one channel feeds both sides.
        frame = {at[0], at[clip.channels - 1]};
        ++voice.cursor;
        return true;
    }
    if (voice.chunkPosition >= voice.chunkFrames) {
        voice.chunkPosition = 0;
        voice.chunkFrames = voice.stream->Read(voice.chunk.data(), ChunkFrames);
        // Rewinding within the same fetch joins the last frame to the first with no gap. If the
        // second read also gives nothing, the voice ends instead of retrying forever.
        if (voice.chunkFrames == 0 && voice.looping) {
            voice.stream->Rewind();
            voice.chunkFrames = voice.stream->Read(voice.chunk.data(), ChunkFrames);
        }
        if (voice.chunkFrames == 0) return false;
    }
    const float* at = voice.chunk.data() + 2 * voice.chunkPosition;
    frame = {at[0], at[1]};
    ++voice.chunkPosition;
    return true;
}

void Mixer::MixVoice(Voice& voice, float* stereo, int frames) {
    Gains gains = PanGains(voice.settings.pan);
    float left = gains.left * voice.settings.volume;
    float right = gains.right * voice.settings.volume;
    // Source frames per output frame: a 24000 Hz source at pitch 1 into 48000 Hz gives 0.5, so
    // each source frame spans two output frames.
    double step = voice.settings.pitch * voice.sourceRate / static_cast<double>(outputRate_);
    for (int i = 0; i < frames; ++i) {
        // A loop, because a step above 1 passes several source frames for one output frame.
        while (voice.phase >= 1.0) {
            // Checked before fetching: the voice has by now faded from its last real frame to the
            // silent one, so it ends without a jump.
            if (voice.draining) {
                Free(voice);
                return;
            }
            voice.previous = voice.next;
            if (!Fetch(voice, voice.next)) {
                voice.next = {0.0f, 0.0f};
                voice.draining = true;
            }
            voice.phase -= 1.0;
        }
        float t = static_cast<float>(voice.phase);
        stereo[2 * i] += (voice.previous[0] + (voice.next[0] - voice.previous[0]) * t) * left;
        stereo[2 * i + 1] += (voice.previous[1] + (voice.next[1] - voice.previous[1]) * t) * right;
        voice.phase += step;
    }
}

void Mixer::Mix(float* stereo, int frames) {
    // Voices add to the buffer, so it must start from silence; with no voice playing it stays
    // silent.
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    for (Voice& voice : sounds_)
        if (voice.id != 0 && !voice.paused) MixVoice(voice, stereo, frames);
    for (Voice& voice : music_)
        if (voice.id != 0 && !voice.paused) MixVoice(voice, stereo, frames);
    // Many loud voices add up past full scale: clip rather than wrap.
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i] * masterVolume_, -1.0f, 1.0f);
}

}  // namespace rlaudio
