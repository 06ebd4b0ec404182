// A recorded mix read back: what SDL's disk driver wrote, stereo 32-bit
// float at 48 kHz (the device's format), judged by when sound starts and
// ends and how loud each side is.
#pragma once

#include <string>
#include <vector>

namespace audiotest {

inline constexpr int Rate = 48000;
inline constexpr int BufferFrames = 1024;  // InitAudioDevice's buffer: a play waits at most one
inline constexpr float Silence = 0.01f;    // quieter than this counts as no sound

class Mix {
public:
    // Reads a whole recording; false when the file cannot be read.
    bool Load(const std::string& file);

    long Frames() const { return static_cast<long>(samples_.size() / 2); }
    float At(long frame, int channel) const { return samples_[static_cast<size_t>(2 * frame + channel)]; }
    // The first frame from `from` on where either channel is not silent; -1 if none.
    long FirstSound(long from = 0) const;
    // The last frame where either channel is not silent; -1 if none.
    long LastSound() const;
    double Rms(int channel, long from, long frames) const;
    int ZeroCrossings(int channel, long from, long frames) const;
    float Peak() const;  // largest magnitude; not a number if any sample is one

private:
    std::vector<float> samples_;
};

}  // namespace audiotest
