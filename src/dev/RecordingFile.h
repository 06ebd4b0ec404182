// The file vostrel-dev --record writes and --replay reads: a header, then
// every frame's input as it changed from the frame before.
//
// Header, 40 bytes, numbers little-endian:
//    0  "VOSTREC" and byte 0x1A
//    8  format version (16 bits)      10  0 (16 bits)
//   12  frames (32 bits)              16  bytes of frames that follow (64 bits)
//   24  the random seed (32 bits)     28  the fixed frame time, 0 for none (float)
//   32  CRC-32 of the frames          36  CRC-32 of bytes 0 to 35
// Each frame: a set of flags (an unsigned LEB128 number), then, in the
// order of the flags, only what they announce (Flag in RecordingFile.cpp).
// A frame in which only the frame time changed costs one byte and the time
// eight: 9 bytes, 2 MB for an hour at 60 frames a second.
#pragma once

#include <cstdint>
#include <string>

#include "input_tape.h"

namespace Dev::RecordingFile {

inline constexpr std::uint16_t Version = 1;
inline constexpr std::size_t HeaderSize = 40;

struct Header {
    std::uint32_t frames = 0;
    std::uint32_t seed = 0;
    float fixedDeltaTime = 0.0f;
};

// Frames into the bytes of a recording.
class Writer {
public:
    void Add(const InputTape::Frame& frame);
    std::uint32_t Frames() const { return frames_; }
    std::size_t FrameBytes() const { return payload_.size(); }
    // The whole file: the header (its frame count this writer's) and the frames.
    std::string File(Header header) const;

private:
    InputTape::Frame previous_;
    std::string payload_;
    std::uint32_t frames_ = 0;
};

// Frames out of a recording's checked frame bytes, one after the other.
class Reader {
public:
    explicit Reader(const std::string& payload) : payload_(payload) {}
    // The next frame; false at the end or on bytes that make no frame
    // (Error() then says what is wrong).
    bool Next(InputTape::Frame& frame);
    const std::string& Error() const { return error_; }
    bool AtEnd() const { return at_ == payload_.size(); }

private:
    const std::string& payload_;
    std::size_t at_ = 0;
    std::uint32_t index_ = 0;
    InputTape::Frame previous_;
    std::string error_;
};

struct Opened {
    Header header;
    std::string payload;  // the frames' bytes
    std::string error;    // why the bytes are no recording to replay; empty when they are
};

// Checks a whole file: its header, its size, both checksums, and that its
// frames read as the header says.
Opened Open(std::string bytes);

}  // namespace Dev::RecordingFile
