// The automatic render scale: a scale that follows a target frame time.
//
// Frame times are averaged over a window of frames at one scale (the first
// frames after a change are not counted: a new target size, a shader's
// first use). The scale moves on a grid of 0.05 steps:
//   down  when the window's average is over the target by more than 3 %:
//         to where the pixels would fit if the whole frame were pixel cost
//         (scale times sqrt(target / average)), at least one step;
//   up    one step, only when the average times the pixel ratio of the step
//         ((up / scale)^2) still stays 3 % under the target.
// A frame's cost grows at most with the pixels it shades, so a step up that
// passes this test lands under the target and is not taken back: the scale
// settles instead of swinging between two steps. Noise on a loaded machine
// can still move it; each move needs a whole window that says so.
#pragma once

namespace r3d {

class AutoScale {
public:
    static constexpr float Step = 0.05f;
    static constexpr int SkippedFrames = 3;
    static constexpr int WindowFrames = 12;
    static constexpr double Margin = 0.03;

    // `targetMs` > 0 turns it on and starts a new window; otherwise off.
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
};

}  // namespace r3d
