// A real mix, recorded: SDL's disk driver plays the device into a file in
// the device's format (stereo 32-bit float at 48 kHz), which the test reads
// back once the device is closed.
#pragma once

#include <string>

#include "audio_mix.h"

namespace audiotest {

// A file the build synthesised (tools/make_sounds, then sox for .ogg).
std::string SoundPath(const char* name);

class Recording : public Mix {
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

private:
    std::string file_;
    bool open_ = false;
};

}  // namespace audiotest
