/*
 * Lets game code play one sound many times over and place plays in the world. Place turns a
 * position into a volume and pan; PlayAt starts a voice with them and remembers its position and
 * own volume in a map keyed by voice id. SetListener, SetPosition and SetVolume recompute from
 * that map through Apply, while plain voices go straight to the mixer. Map entries may outlast
 * their voices for a while, which is harmless because ids are not reused.
 */
#include "audio_voices.h"

#include <iterator>
#include <unordered_map>

#include "audio_state.h"
#include "raymath.h"

namespace Voices {

// The public header repeats the mixer's limit rather than including it, so the two numbers must be
// kept equal.
static_assert(VoiceLimit == rlaudio::VoiceLimit);

namespace {

struct Positional {
    Vector3 position;
    float volume;  // before the falloff
};

struct Space {
    Camera3D listener{};
    // Live positional voices; ended ones are dropped at SetListener.
    std::unordered_map<int, Positional> voices;
};

Space& TheSpace() {
    static Space space;
    return space;
}

// Ended voices leave the map at SetListener, or here when a game plays
// many without ever setting the listener.
void Forget(Space& space) {
    for (auto it = space.voices.begin(); it != space.voices.end();)
        it = rlaudio::State().mixer.IsLive(it->first) ? std::next(it) : space.voices.erase(it);
}

// Under the mix lock.
void Apply(int voice, const Positional& where) {
    Placement placement = Place(TheSpace().listener, where.position);
    rlaudio::Mixer& mixer = rlaudio::State().mixer;
    // The volume is brought into range before the falloff: 2 at distance 4 becomes 1 * 0.25 =
    // 0.25, where limiting afterwards would leave 0.5.
    mixer.SetVolume(voice, rlaudio::ValidVolume(where.volume) * placement.volume);
    mixer.SetPan(voice, placement.pan);
}

}  // namespace

// For a listener at the origin looking along -Z with +Y up, right is +X. A source at (4, 0, 0)
// then has volume 1 / 4 = 0.25, side 1 and pan 0, fully right.
Placement Place(Camera3D listener, Vector3 position) {
    Vector3 toSource = Vector3Subtract(position, listener.position);
    float distance = Vector3Length(toSource);
    float volume = distance <= FullVolumeDistance ? 1.0f : FullVolumeDistance / distance;
    Vector3 forward = Vector3Subtract(listener.target, listener.position);
    Vector3 right = Vector3CrossProduct(forward, listener.up);
    float rightLength = Vector3Length(right);
    // A source at the listener, or a camera with no direction, is heard
    // in the centre.
    if (distance <= 0.0f || rightLength <= 0.0f) return {volume, 0.5f};
    // Dividing by both lengths leaves the sine-like share of the direction that points right, so
    // the camera's target may lie at any distance.
    float side = Vector3DotProduct(toSource, right) / (distance * rightLength);  // -1 left .. 1 right
    return {volume, rlaudio::ValidPan(0.5f - 0.5f * side)};
}

int Play(Sound sound, float volume, float pitch, float pan) {
    if (!IsSoundValid(sound)) return 0;
    rlaudio::Mixer& mixer = rlaudio::State().mixer;
    rlaudio::MixLock lock;
    if (!rlaudio::Mixing()) return mixer.SkipId();
    return mixer.Play(*sound.stream.buffer->clip, {volume, pitch, pan});
}

int PlayAt(Sound sound, Vector3 position, float volume, float pitch) {
    Positional where{position, volume};
    Placement placement = Place(TheSpace().listener, position);
    int voice = Play(sound, rlaudio::ValidVolume(volume) * placement.volume, pitch, placement.pan);
    // An invalid sound has no voice, and a skipped id is never live, so neither is worth an entry.
    if (voice == 0 || !rlaudio::Mixing()) return voice;
    Space& space = TheSpace();
    rlaudio::MixLock lock;
    // At 64 entries at least half belong to ended voices, as no more than 32 sound voices live at
    // once, so the sweep always makes room.
    if (space.voices.size() >= 2 * VoiceLimit) Forget(space);
    space.voices[voice] = where;
    return voice;
}

void Stop(int voice) {
    rlaudio::MixLock lock;
    rlaudio::State().mixer.Stop(voice);
    TheSpace().voices.erase(voice);
}

bool IsPlaying(int voice) {
    rlaudio::MixLock lock;
    return rlaudio::State().mixer.IsPlaying(voice);
}

void SetVolume(int voice, float volume) {
    rlaudio::MixLock lock;
    auto found = TheSpace().voices.find(voice);
    if (found == TheSpace().voices.end()) {
        rlaudio::State().mixer.SetVolume(voice, volume);
        return;
    }
    found->second.volume = volume;
    Apply(voice, found->second);
}

void SetPitch(int voice, float pitch) {
    rlaudio::MixLock lock;
    rlaudio::State().mixer.SetPitch(voice, pitch);
}

void SetPan(int voice, float pan) {
    rlaudio::MixLock lock;
    // The map holds no pan, so for a positional voice the next SetVolume or SetPosition replaces
    // this value too.
    rlaudio::State().mixer.SetPan(voice, pan);
}

void SetPosition(int voice, Vector3 position) {
    rlaudio::MixLock lock;
    auto found = TheSpace().voices.find(voice);
    if (found == TheSpace().voices.end()) return;
    found->second.position = position;
    Apply(voice, found->second);
}

void SetListener(Camera3D camera) {
    Space& space = TheSpace();
    // Stored before the loop, because Apply reads the listener from here.
    space.listener = camera;
    rlaudio::MixLock lock;
    Forget(space);
    for (const auto& [voice, where] : space.voices) Apply(voice, where);
}

}  // namespace Voices
