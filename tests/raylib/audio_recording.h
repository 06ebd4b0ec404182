// A real mix, recorded: SDL's disk driver plays the device into a file in
// the device's format (stereo 32-bit float at 48 kHz), which the test reads
// back once the device is closed.
#pragma once

#include <string>
#include <vector>

namespace audiotest {

inline constexpr int Rate = 48000;
inline constexpr int BufferFrames = 1024;  // InitAudioDevice's buffer: a play waits at most one
inline constexpr float Silence = 0.01f;    // quieter than this counts as no sound

// A file the build synthesised (tools/make_sounds, then sox for .ogg).
std::string SoundPath(const char* name);

class Recording {
public:
    Recording();  // opens the device on the disk driver
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // The file grows one device buffer at a time as the device plays, so
    // its length is the mix's clock: frames mixed and written so far.
    long FramesWritten() const;
    // Waits (bounded) until at least `frames` frames are written.
    bool WaitForFrames(long frames) const;
    // Closes the device and reads the recording.
    void Finish();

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
    std::string file_;
    bool open_ = false;
    std::vector<float> samples_;
};

}  // namespace audiotest
