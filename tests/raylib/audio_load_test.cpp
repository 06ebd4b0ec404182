// Loading, with no device open: the formats read, and for a bad file an
// invalid sound or music and a reason that names the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio_errors.h"
#include "audio_recording.h"
#include "audio_voices.h"
#include "raylib.h"

namespace {

namespace fs = std::filesystem;
using audiotest::SoundPath;

struct FormatCase {
    const char* file;
    unsigned int channels;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase; a failure then shows the file name instead of raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.file; }

class AudioFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(AudioFormat, LoadsAsSoundAndAsMusic) {
    const FormatCase& c = GetParam();
    std::string path = SoundPath(c.file);
    Sound sound = LoadSound(path.c_str());
    ASSERT_TRUE(IsSoundValid(sound)) << GetAudioLoadError();
    EXPECT_EQ(GetAudioLoadError(), "");
    EXPECT_EQ(sound.stream.sampleRate, 48000u);
    EXPECT_EQ(sound.stream.channels, c.channels);
    // A frame holds one sample per channel, so the stereo files expect 24000 too, though they
    // carry 48000 samples.
    EXPECT_EQ(sound.frameCount, 24000u);  // all of them are half a second
    Music music = LoadMusicStream(path.c_str());
    ASSERT_TRUE(IsMusicValid(music)) << GetAudioLoadError();
    EXPECT_EQ(music.frameCount, 24000u);
    EXPECT_TRUE(music.looping);
    UnloadSound(sound);
    UnloadMusicStream(music);
}

INSTANTIATE_TEST_SUITE_P(Files, AudioFormat,
                         testing::Values(FormatCase{"tone.wav", 1}, FormatCase{"tone.ogg", 1},
                                         FormatCase{"loop.wav", 2}, FormatCase{"loop.ogg", 2}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             std::string name = info.param.file;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // tone.wav becomes tone_wav. The name needs exactly one dot: with
                             // none, find gives npos, which is no valid index.
                             name[name.find('.')] = '_';
                             return name;
                         });

struct BadFileCase {
    const char* name;
    // Makes the file (or nothing, or a directory) at `path`.
    void (*make)(const fs::path& path);
    const char* says;  // part of the reason
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// load that follows.
void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Gives the first `bytes` bytes of a test sound. The string is sized beforehand, so a file shorter
// than that would leave zeros at the end.
std::string Head(const char* file, size_t bytes) {
    std::ifstream in(SoundPath(file), std::ios::binary);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    return text;
}

class AudioBadFile : public testing::TestWithParam<BadFileCase> {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files;
        // within one process the cases take turns, since TearDown removes the directory.
        dir_ = fs::temp_directory_path() / ("vostrel-audio-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(AudioBadFile, GivesAnInvalidSoundAndAReasonNamingIt) {
    const BadFileCase& c = GetParam();
    // Every case uses this name, whatever it writes: OggCutShort puts Ogg bytes in a .wav and
    // still expects the Ogg reason, so the content decides, not the extension.
    fs::path path = dir_ / "boom.wav";
    c.make(path);
    Sound sound = LoadSound(path.c_str());
    EXPECT_FALSE(IsSoundValid(sound));
    std::string reason = GetAudioLoadError();
    EXPECT_NE(reason.find('"' + path.string() + '"'), std::string::npos) << reason;
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
    Music music = LoadMusicStream(path.c_str());
    EXPECT_FALSE(IsMusicValid(music));
    EXPECT_EQ(GetAudioLoadError(), reason);
    // What game code may still do with them: nothing happens.
    PlaySound(sound);
    EXPECT_FALSE(IsSoundPlaying(sound));
    EXPECT_EQ(Voices::Play(sound), 0);
    PlayMusicStream(music);
    UpdateMusicStream(music);
    UnloadSound(sound);
    UnloadMusicStream(music);
}

// Empty and Text carry no format mark, so they count as neither format. The cut files keep theirs
// (the 12-byte RIFF/WAVE header fits in 30 bytes, OggS in 40) and are therefore called damaged.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioBadFile,
    testing::Values(
        BadFileCase{"Missing", [](const fs::path&) {}, "could not read"},
        BadFileCase{"Directory", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
        BadFileCase{"Empty", [](const fs::path& p) { WriteBytes(p, ""); }, "is not a WAV or Ogg Vorbis file"},
        BadFileCase{"Text", [](const fs::path& p) { WriteBytes(p, "just some notes\n"); },
                    "is not a WAV or Ogg Vorbis file"},
        BadFileCase{"WavCutShort", [](const fs::path& p) { WriteBytes(p, Head("tone.wav", 30)); },
                    "is a damaged WAV file"},
        BadFileCase{"OggCutShort", [](const fs::path& p) { WriteBytes(p, Head("tone.ogg", 40)); },
                    "is a damaged Ogg Vorbis file"}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(AudioLoad, AGoodLoadClearsTheLastReason) {
    // The failure comes first so that there is a reason to clear; without it the empty string
    // after the good load would prove nothing.
    EXPECT_FALSE(IsSoundValid(LoadSound("/nonexistent/boom.wav")));
    EXPECT_NE(GetAudioLoadError(), "");
    Sound sound = LoadSound(SoundPath("click.wav").c_str());
    EXPECT_TRUE(IsSoundValid(sound));
    EXPECT_EQ(GetAudioLoadError(), "");
    UnloadSound(sound);
}

}  // namespace
