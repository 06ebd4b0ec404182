/*
 * Turns measured frame times into the next render scale. SetTarget clears the running state, and
 * Next then gathers frames window by window, returning the scale unchanged until a window is full.
 * A full window steps down, steps up or starts a probe, which the following window confirms or
 * reverts.
 */
#include "auto_scale.h"

#include <algorithm>
#include <cmath>

namespace r3d {

namespace {

// The grid point nearest below `scale` (with a little room for rounding).
float GridBelow(float scale) { return std::floor(scale / AutoScale::Step + 1e-3f) * AutoScale::Step; }

}  // namespace

void AutoScale::SetTarget(float targetMs) {
    const float target = std::isfinite(targetMs) && targetMs > 0.0f ? targetMs : 0.0f;
    if (target == target_) return;
    target_ = target;
    skipped_ = counted_ = 0;
    sum_ = 0.0;
    steadyMs_ = 0.0;
    probeWaitMs_ = FirstProbeMs;
    probing_ = false;
}

float AutoScale::Next(float scale, double ms, float lowest, float highest) {
    if (!On() || !std::isfinite(ms) || ms < 0.0) return scale;
    // Counts skipped frames too, since probe waits are elapsed time.
    steadyMs_ += ms;
    if (skipped_ < SkippedFrames) {
        ++skipped_;
        return scale;
    }
    sum_ += ms;
    if (++counted_ < WindowFrames) return scale;
    const double average = sum_ / counted_;
    skipped_ = counted_ = 0;
    sum_ = 0.0;
    const bool wasProbing = probing_;
    probing_ = false;
    float next = scale;
    if (wasProbing && average > target_ * (1.0 - Margin)) {
        // The step up did not fit with room to spare: back, and the next
        // try waits longer.
        next = probeFrom_;
        // Successive failures wait 16, 32, then 60 seconds; only a new target restores 8.
        probeWaitMs_ = std::min(2.0 * probeWaitMs_, LongestProbeMs);
    } else if (average > target_ * (1.0 + Margin)) {
        // At scale 1, target 16 and average 20, the fit is 0.894, so 0.85 on the grid.
        const float fit = scale * (float)std::sqrt(target_ / average);
        next = std::min(GridBelow(fit), GridBelow(scale - 0.5f * Step));
    } else {
        const float up = GridBelow(scale + 1.5f * Step);
        const double ratio = (double)up * up / ((double)scale * scale);
        if (average * ratio <= target_ * (1.0 - Margin)) {
            next = up;
        } else if (up <= highest && average <= target_ * (1.0 - 2.0 * Margin) && steadyMs_ >= probeWaitMs_) {
            next = up;
            probing_ = true;
            probeFrom_ = scale;
        }
    }
    // The plain step up may pass `highest`; clamping then leaves the scale, and steadyMs_,
    // unchanged.
    next = std::clamp(next, lowest, highest);
    if (next != scale) steadyMs_ = 0.0;
    return next;
}

}  // namespace r3d
