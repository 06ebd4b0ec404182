#include "auto_scale.h"

#include <algorithm>
#include <cmath>

namespace r3d {

namespace {

// The grid point nearest below `scale` (with a little room for rounding).
float GridBelow(float scale) { return std::floor(scale / AutoScale::Step + 1e-3f) * AutoScale::Step; }

}  // namespace

void AutoScale::SetTarget(float targetMs) {
    target_ = std::isfinite(targetMs) && targetMs > 0.0f ? targetMs : 0.0f;
    skipped_ = counted_ = 0;
    sum_ = 0.0;
}

float AutoScale::Next(float scale, double ms, float lowest, float highest) {
    if (!On() || !std::isfinite(ms) || ms < 0.0) return scale;
    if (skipped_ < SkippedFrames) {
        ++skipped_;
        return scale;
    }
    sum_ += ms;
    if (++counted_ < WindowFrames) return scale;
    const double average = sum_ / counted_;
    skipped_ = counted_ = 0;
    sum_ = 0.0;
    float next = scale;
    if (average > target_ * (1.0 + Margin)) {
        const float fit = scale * (float)std::sqrt(target_ / average);
        next = std::min(GridBelow(fit), GridBelow(scale - 0.5f * Step));
    } else {
        const float up = GridBelow(scale + 1.5f * Step);
        const double ratio = (double)up * up / ((double)scale * scale);
        if (average * ratio <= target_ * (1.0 - Margin)) next = up;
    }
    return std::clamp(next, lowest, highest);
}

}  // namespace r3d
