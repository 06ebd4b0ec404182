/*
 * Holds the one Settings object and the rules for changing it. A manual scale and the automatic
 * one both write Settings.scale, so setting the first switches off the second.
 */
#include "render_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frame_record.h"

namespace r3d {

namespace {

// "1" turns it on; anything else, or nothing, leaves it off.
bool SmoothingAsked() {
    const char* value = std::getenv("VOSTREL_SMOOTH_EDGES");
    return value && std::strcmp(value, "1") == 0;
}

// 1080 at scale 0.85 gives 918.
int Scaled(int size) { return std::max(1, (int)std::lround(size * Settings.scale)); }

}  // namespace

// Positional, so the values must follow the field order of RenderSettings; the environment is read
// only here.
RenderSettings Settings{1.0f, SmoothingAsked(), {}, DefaultShadowMapSize, true};

void SetRenderScale(float scale) {
    Settings.automatic.SetTarget(0.0f);
    if (std::isnan(scale)) return;
    Settings.scale = std::clamp(scale, MinRenderScale, MaxRenderScale);
}

void SetAutoScaleTarget(float ms) { Settings.automatic.SetTarget(ms); }

bool SetShadowMapSize(int size) {
    // The range test also rejects 0, which the power-of-two test would pass.
    if (size < MinShadowMapSize || size > MaxShadowMapSize || (size & (size - 1)) != 0) return false;
    Settings.shadowMapSize = size;
    return true;
}

int ShadowMapSizeCube() { return Settings.shadowMapSize / 4; }

int ScaledSceneWidth() { return Scaled(Frame.width); }
int ScaledSceneHeight() { return Scaled(Frame.height); }

void NoteFrameTime(double ms) {
    Settings.scale = Settings.automatic.Next(Settings.scale, ms, MinRenderScale, MaxRenderScale);
}

}  // namespace r3d
