// What a game may trade for speed, held by the front end so every back end
// and stand-in reads the same: the fraction of the renderer's resolution the
// scene is drawn at, whether edges are smoothed, and the automatic scale
// that follows a frame-time target (auto_scale.h).
#pragma once

#include "auto_scale.h"

namespace r3d {

constexpr float MinRenderScale = 0.5f;
constexpr float MaxRenderScale = 1.0f;

// Shadow maps: directional and spot maps are N x N texels, each omni face a
// quarter of that across (2048 and 512 by default).
constexpr int DefaultShadowMapSize = 2048;
constexpr int MinShadowMapSize = 256;
constexpr int MaxShadowMapSize = 4096;

struct RenderSettings {
    // The scale asked for, or the one the automatic scale last chose.
    float scale = 1.0f;
    // On when the process started with VOSTREL_SMOOTH_EDGES=1.
    bool smoothEdges = false;
    AutoScale automatic;
    int shadowMapSize = DefaultShadowMapSize;
    // Off, every shadow has a hard edge (one lookup), whatever its light's
    // softness; on, each light's softness decides.
    bool softShadows = true;
};

extern RenderSettings Settings;

// The scale clamped to [MinRenderScale, MaxRenderScale]; NaN leaves it as
// it is. Turns the automatic scale off.
void SetRenderScale(float scale);
// Target frame time in milliseconds, > 0 turns the automatic scale on
// (starting from the current scale), 0 or less (or NaN) turns it off and
// keeps the scale it reached.
void SetAutoScaleTarget(float ms);

// The scene's size in pixels at the current scale: the renderer's
// resolution times the scale, rounded, at least 1 by 1.
int ScaledSceneWidth();
int ScaledSceneHeight();

// A power of two within [MinShadowMapSize, MaxShadowMapSize]; anything
// else changes nothing and answers false.
bool SetShadowMapSize(int size);
int ShadowMapSizeCube();

// Called by R3D_End with the wall time since the previous R3D_End: the
// automatic scale, when on, moves the scale.
void NoteFrameTime(double ms);

}  // namespace r3d
