// Audio files into samples: WAV (SDL's reader) and Ogg Vorbis (stb_vorbis).
// None of this needs the audio device, so a file is checked the same way
// whether or not sound is on.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace rlaudio {

// Decoded audio at the file's own rate: 32-bit float, interleaved, one or
// two channels (a file with more keeps its first two).
struct Clip {
    std::vector<float> samples;
    int channels = 0;
    int sampleRate = 0;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// A music's source, decoded piece by piece as it plays. Read and Rewind run
// on the audio thread, so they touch neither files nor the heap.
class Stream {
public:
    virtual ~Stream() = default;
    // Writes up to `frames` stereo frames (mono is doubled); 0 at the end.
    virtual int Read(float* stereo, int frames) = 0;
    virtual void Rewind() = 0;

    int sampleRate = 0;
    int channels = 0;
    size_t frames = 0;  // the whole length
};

// Each returns null with `reason` set, naming the file, when the file is
// missing, unreadable, not audio or damaged.
std::unique_ptr<Clip> DecodeFile(const char* fileName, std::string& reason);
std::unique_ptr<Stream> OpenStream(const char* fileName, std::string& reason);

}  // namespace rlaudio
