// The recording file: frames come back exactly as they went in, a quiet
// frame costs next to nothing, and a file that is cut short, damaged, of
// another version or no recording at all is refused with the reason.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RecordingFile.h"

namespace {

using Dev::RecordingFile::Header;
using Dev::RecordingFile::Open;
using Dev::RecordingFile::Reader;
using Dev::RecordingFile::Writer;
using InputTape::Frame;

Frame Quiet(double seconds) {
    Frame frame;
    frame.width = 1280;
    frame.height = 800;
    frame.mouse = {640.0f, 120.0f};
    frame.onScreen = true;
    frame.seconds = seconds;
    return frame;
}

// A play-through touching every part of a frame, each change alone and
// several together, with values at the ends of their ranges.
std::vector<Frame> PlayThrough() {
    std::vector<Frame> frames;
    Frame start = Quiet(0.0);  // as at start-up: no frame time yet
    frames.push_back(start);
    Frame f = Quiet(0.0167);
    frames.push_back(f);
    f.keys.set(65);  // A down
    f.keys.set(511);
    f.keyQueue[0] = 65;
    f.keyQueue[1] = 511;
    f.keyCount = 2;
    frames.push_back(f);
    f.keyCount = 0;
    f.keyQueue.fill(0);
    f.repeats.set(65);
    f.repeats.set(1);
    frames.push_back(f);
    f.repeats.reset();
    f.keys.reset(65);  // released; 511 still down
    for (int i = 0; i < InputTape::QueueLength; ++i) f.charQueue[i] = i % 2 ? 0x1F600 : 0xE9;
    f.charCount = InputTape::QueueLength;
    f.seconds = 0.25;
    frames.push_back(f);
    f.charQueue.fill(0);
    f.charCount = 0;
    f.buttons = 0b10000101;
    f.mouse = {-3.5f, 1e9f};
    f.travel = {-12.0f, 0.5f};
    f.wheel = {0.0f, -2.25f};
    frames.push_back(f);
    f.travel = f.wheel = {0.0f, 0.0f};
    f.width = 640;
    f.height = 65536;
    f.onScreen = false;
    frames.push_back(f);
    f.keys.reset();
    f.buttons = 0;
    frames.push_back(f);
    frames.push_back(f);  // nothing changed at all
    return frames;
}

std::string FileOf(const std::vector<Frame>& frames, Header header = {}) {
    Writer writer;
    for (const Frame& frame : frames) writer.Add(frame);
    return writer.File(header);
}

TEST(RecordingFile, FramesComeBackBitForBitWithTheHeader) {
    const std::vector<Frame> frames = PlayThrough();
    const auto opened = Open(FileOf(frames, Header{0, 0xDEADBEEF, 0.016f}));
    ASSERT_EQ(opened.error, "");
    EXPECT_EQ(opened.header.frames, frames.size());
    EXPECT_EQ(opened.header.seed, 0xDEADBEEFu);
    EXPECT_EQ(opened.header.fixedDeltaTime, 0.016f);
    Reader reader(opened.payload);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Frame read;
        ASSERT_TRUE(reader.Next(read)) << "frame " << i + 1 << ": " << reader.Error();
        EXPECT_TRUE(read == frames[i]) << "frame " << i + 1;
    }
    Frame extra;
    EXPECT_FALSE(reader.Next(extra));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.Error(), "");
}

// What makes an hour of play a few megabytes: a frame in which nothing but
// the frame time changed costs its flags and the time, one that repeats the
// frame time only its flags.
TEST(RecordingFile, AQuietFrameCostsItsFlagsAndItsTime) {
    Writer writer;
    writer.Add(Quiet(0.0));
    writer.Add(Quiet(0.0167));
    const std::size_t before = writer.FrameBytes();
    writer.Add(Quiet(0.0171));
    EXPECT_EQ(writer.FrameBytes() - before, 1u + sizeof(double));
    writer.Add(Quiet(0.0171));
    EXPECT_EQ(writer.FrameBytes() - before, 2u + sizeof(double));
}

// ---- Files that are no recording to replay ---------------------------------------

std::uint32_t Crc(const std::string& bytes, std::size_t from, std::size_t to) {
    return static_cast<std::uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data() + from), to - from));
}

template <class T>
void Poke(std::string& bytes, std::size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Sets both checksums right again after a change, as a tool that writes a
// wrong file would.
void Reseal(std::string& bytes) {
    Poke(bytes, 32, Crc(bytes, 40, bytes.size()));
    Poke(bytes, 36, Crc(bytes, 0, 36));
}

struct BadFile {
    const char* name;
    std::function<void(std::string&)> spoil;
    const char* error;
};

void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

class BadRecording : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadRecording, IsRefusedWithTheReason) {
    std::string bytes = FileOf(PlayThrough(), Header{0, 7, 0.0f});
    GetParam().spoil(bytes);
    EXPECT_EQ(Open(bytes).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadRecording,
    ::testing::Values(
        BadFile{"Empty", [](std::string& b) { b.clear(); }, "the file is empty"},
        BadFile{"APicture", [](std::string& b) { b = "\x89PNG\r\n\x1a\n" + b.substr(8); },
                "it is no recording: a recording made by vostrel-dev --record begins with \"VOSTREC\""},
        BadFile{"CutInItsFirstBytes", [](std::string& b) { b.resize(5); },
                "it is cut short: 5 bytes, less than the 40 of a recording's header"},
        BadFile{"CutInItsHeader", [](std::string& b) { b.resize(30); },
                "it is cut short: 30 bytes, less than the 40 of a recording's header"},
        BadFile{"AnotherVersion", [](std::string& b) { Poke(b, 8, std::uint16_t{2}); },
                "it is a recording of format version 2, and this vostrel-dev reads version 1: record it again"},
        BadFile{"HeaderChanged", [](std::string& b) { b[12] ^= 1; },
                "it is damaged: its header does not match its checksum"},
        BadFile{"CutInItsFrames", [](std::string& b) { b.resize(b.size() - 3); },
                "it is cut short: 166 bytes of the 169 its header gives"},
        BadFile{"BytesAfterItsEnd", [](std::string& b) { b += "more"; },
                "it is damaged: 4 bytes follow the end its header gives"},
        BadFile{"FrameByteChanged", [](std::string& b) { b[45] ^= 0x10; },
                "it is damaged: its frames do not match their checksum"},
        BadFile{"UnknownFlags",
                [](std::string& b) {
                    b[40] = static_cast<char>(0x80);  // the first frame's flags: bit 11 set
                    b.insert(41, 1, '\x10');
                    Poke(b, 16, static_cast<std::uint64_t>(b.size() - 40));
                    Reseal(b);
                },
                "it is damaged: frame 1: it has flags 0x800, which this version does not know"},
        BadFile{"MoreFramesThanItHolds",
                [](std::string& b) {
                    Poke(b, 12, std::uint32_t{12});
                    Reseal(b);
                },
                "it is damaged: its header gives 12 frames, its bytes hold 9"},
        BadFile{"FewerFramesThanItHolds",
                [](std::string& b) {
                    Poke(b, 12, std::uint32_t{4});
                    Reseal(b);
                },
                "it is damaged: bytes follow its last frame, frame 4"},
        BadFile{"NoFrames",
                [](std::string& b) {
                    Poke(b, 12, std::uint32_t{0});
                    Reseal(b);
                },
                "it is damaged: it holds no frames"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
