// Voices: several plays of one sound at once, each with an id of its own,
// so game code can stop one play or move it while the others go on. Ids
// are never reused: a stale id (its voice ended or was cut) changes nothing.
// At most VoiceLimit voices sound at once; a play past that cuts the oldest.
// Without a device every call works: a play returns a fresh id whose voice
// has already ended.
#pragma once

#include "raylib.h"

namespace Voices {

inline constexpr int VoiceLimit = 32;
// Closer than this a positional voice plays at its full volume; further
// away its volume falls as FullVolumeDistance / distance (6 dB quieter
// each time the distance doubles).
inline constexpr float FullVolumeDistance = 1.0f;

// Pan as in SetSoundPan: 0.5 centre, 1 left, 0 right. Returns the voice's
// id, or 0 (no voice) for an invalid sound.
int Play(Sound sound, float volume = 1.0f, float pitch = 1.0f, float pan = 0.5f);
// A voice placed in the world: its volume and pan come from where it is
// seen from the listener, now and at each SetListener.
int PlayAt(Sound sound, Vector3 position, float volume = 1.0f, float pitch = 1.0f);

void Stop(int voice);
bool IsPlaying(int voice);
void SetVolume(int voice, float volume);  // of a positional voice: before the falloff
void SetPitch(int voice, float pitch);
void SetPan(int voice, float pan);  // a positional voice is panned again at SetListener
void SetPosition(int voice, Vector3 position);  // only for a voice from PlayAt

// The camera the world is heard from; call it once a frame (or whenever
// the camera moves) to re-place every positional voice.
void SetListener(Camera3D camera);

// What a positional voice plays at: the distance falloff, and left or right
// along the camera's right vector (straight ahead or behind is the centre).
struct Placement {
    float volume;
    float pan;
};
Placement Place(Camera3D listener, Vector3 position);

}  // namespace Voices
