// Recorded runs in vostrel-dev: --record keeps what the module reads each
// frame and writes it out when the run ends (a fatal error included),
// --replay feeds a recording back instead of the devices and the clock,
// --screenshot-at saves chosen frames and --compare holds the last frame
// against a golden picture.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "Lifecycle.h"
#include "PlaybackOptions.h"
#include "RecordingFile.h"
#include "raylib.h"

namespace Dev {

class Playback {
public:
    // Paths are taken from the working directory now, before start-up
    // leaves it; the pictures --compare writes go there too.
    explicit Playback(const PlaybackOptions& options);
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // Before start-up: reads and checks the recording to replay (its frame
    // time goes into `settings`, its seed to the random source), or starts
    // recording (the seed and frame time go into the file). Empty, or why
    // the run cannot start.
    std::string Prepare(Lifecycle::Settings& settings);

    // The frames the replay runs; 0 without one.
    int Frames() const;

    bool WantsShot(int frame) const { return shots_.contains(frame); }
    // Saves frame `frame` (call it before the frame is presented).
    void TakeShot(int frame);
    // Whether the last frame is to be compared.
    bool WantsLast() const { return !compare_.empty(); }

    // After shutdown: writes the recording, says which pictures were not
    // written, and compares `last` (the run's last frame, if it drew every
    // frame it was to draw: `drawn` of `frames`, 0 for no count). 0, or 1
    // when anything failed or the frame differs.
    int Finish(const Image& last, int drawn, int frames);

private:
    int Compare(const Image& last);

    std::filesystem::path workDir_;
    std::filesystem::path record_;
    std::filesystem::path replay_;
    std::map<int, std::filesystem::path> shots_;
    std::map<int, std::string> shotErrors_;
    std::filesystem::path compare_;
    int tolerance_ = 8;
    RecordingFile::Opened replayed_;
};

}  // namespace Dev
