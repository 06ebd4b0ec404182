// The automatic render scale: a scale that follows a target frame time.
//
// Frame times are averaged over a window of frames at one scale (the first
// frames after a change are not counted: a new target size, a shader's
// first use). The scale moves on a grid of 0.05 steps:
//   down  when the window's average is over the target by more than 3 %:
//         to where the pixels would fit if the whole frame were pixel cost
//         (scale times sqrt(target / average)), at least one step;
//   up    one step, when the average times the pixel ratio of the step
//         ((up / scale)^2) still stays 3 % under the target.
// A frame's cost grows at most with the pixels it shades, so a step up that
// passes this test lands under the target and is not taken back: the scale
// settles instead of swinging between two steps. Most frames also have a
// part that does not shrink with the scale, so that test alone can leave
// the scale a step or two lower than needed. Hence a probe: after a while
// at one scale with frames 6 % or more under the target, one step up is
// tried; unless its first window is 3 % under the target the scale goes
// back and the next probe waits twice as long (up to a minute). Noise on a loaded
// machine can still move the scale; each move needs a whole window that
// says so.
#pragma once

namespace r3d {

class AutoScale {
public:
    static constexpr float Step = 0.05f;
    static constexpr int SkippedFrames = 3;
    static constexpr int WindowFrames = 12;
    static constexpr double Margin = 0.03;
    static constexpr double FirstProbeMs = 8000.0;
    static constexpr double LongestProbeMs = 60000.0;

    // `targetMs` > 0 turns it on (a new target, or on from off, starts
    // afresh; the target it already follows changes nothing); otherwise off.
    void SetTarget(float targetMs);
    float Target() const { return target_; }
    bool On() const { return target_ > 0.0f; }

    // One frame of `ms` drawn at `scale` (within [lowest, highest]); the
    // scale to draw the next frame at.
    float Next(float scale, double ms, float lowest, float highest);

private:
    float target_ = 0.0f;
    int skipped_ = 0;
    int counted_ = 0;
    double sum_ = 0.0;
    double steadyMs_ = 0.0;  // since the scale last moved
    double probeWaitMs_ = FirstProbeMs;
    bool probing_ = false;   // the scale stepped up from probeFrom_ to try
    float probeFrom_ = 1.0f;
};

}  // namespace r3d
