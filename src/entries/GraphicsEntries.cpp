// What a game offers its players to trade picture for speed: the render
// scale (fixed, or following a frame-time target), edge smoothing, a frame
// cap, vertical sync and the shadows' quality. Entries beside the 95, for modules that ask. Each
// lives in the renderer or the window, so it holds across a reload.
#include <cmath>

#include "Entries.h"
#include "Params.h"
#include "r3d.h"
#include "raylib.h"

namespace World::Entries {

namespace {

constexpr float LongestTargetMs = 1000.0f;
constexpr int HighestFPSCap = 1000;

}  // namespace

void ScreenSetRenderScale(Params params) {
    const float scale = Arg<float>(params, 0);
    if (!(scale >= 0.5f && scale <= 1.0f)) ThrowArgumentValue(0, "a render scale from 0.5 to 1", scale);
    R3D_SetRenderScale(scale);
}

std::any ScreenGetRenderScale(Params) { return R3D_GetRenderScale(); }

void ScreenSetAutoScale(Params params) {
    const float ms = Arg<float>(params, 0);
    if (!(ms == 0.0f || (ms >= 1.0f && ms <= LongestTargetMs)))
        ThrowArgumentValue(0, "a frame time from 1 to 1000 ms, or 0 (off)", ms);
    R3D_SetAutoScale(ms);
}

std::any ScreenGetAutoScale(Params) { return R3D_GetAutoScale(); }

void ScreenSetEdgeSmoothing(Params params) { R3D_SetEdgeSmoothing(Arg<bool>(params, 0)); }

std::any ScreenGetEdgeSmoothing(Params) { return R3D_IsEdgeSmoothingOn(); }

void ScreenSetFPSCap(Params params) {
    const int fps = Arg<int>(params, 0);
    if (fps < 0 || fps > HighestFPSCap)
        ThrowArgumentValue(0, "a frame rate from 1 to 1000, or 0 (no cap)", static_cast<float>(fps));
    SetTargetFPS(fps);
}

std::any ScreenGetFPSCap(Params) { return GetTargetFPS(); }

std::any ScreenSetVSync(Params params) { return SetVSync(Arg<bool>(params, 0)); }

void ShadowSetMapSize(Params params) {
    const int size = Arg<int>(params, 0);
    if (!R3D_SetShadowMapSize(size))
        ThrowArgumentValue(0, "a map size that is a power of two from 256 to 4096", static_cast<float>(size));
}

std::any ShadowGetMapSize(Params) { return R3D_GetShadowMapSize(); }

void ShadowSetSoft(Params params) { R3D_SetSoftShadows(Arg<bool>(params, 0)); }

std::any ShadowGetSoft(Params) { return R3D_AreSoftShadowsOn(); }

}  // namespace World::Entries
