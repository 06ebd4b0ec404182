// Audio device start-up: with a device it goes on silently; without one
// (this machine has no sound card) it says once, in one line, that sound
// is off and why, and every audio call still works and does nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio_errors.h"
#include "audio_recording.h"
#include "audio_voices.h"
#include "raylib.h"

namespace {

// Captures what the process writes to stdout and stderr at descriptor level,
// so output from C libraries is seen too.
class OutputCapture {
public:
    // Buffered stdio text is flushed first, since it would otherwise reach the temporary file
    // later and count as captured. The dup copies of descriptors 1 and 2 let Finish point them
    // back at the real streams.
    OutputCapture() {
        std::fflush(nullptr);
        file_ = std::tmpfile();
        savedOut_ = dup(1);
        savedErr_ = dup(2);
        dup2(fileno(file_), 1);
        dup2(fileno(file_), 2);
    }
    // To be called once for each capture, because it closes the saved descriptors and the file.
    // Until it runs, anything printed lands in the file, failure messages from gtest included.
    std::string Finish() {
        // Text still held in stdio buffers has to go out while descriptors 1 and 2 lead to the
        // file, or it would be missing from the result.
        std::fflush(nullptr);
        dup2(savedOut_, 1);
        dup2(savedErr_, 2);
        close(savedOut_);
        close(savedErr_);
        std::string text;
        // Descriptors 1 and 2 shared this file's offset, so it stands at the end of the captured
        // text.
        std::rewind(file_);
        // The int type keeps EOF apart from a byte of value 0xFF.
        for (int c; (c = std::fgetc(file_)) != EOF;) text.push_back(static_cast<char>(c));
        std::fclose(file_);
        return text;
    }

private:
    std::FILE* file_;
    int savedOut_;
    int savedErr_;
};

struct DriverCase {
    const char* name;
    const char* driver;  // SDL_AUDIODRIVER
    bool ready;
};

// gtest finds this by argument-dependent lookup and prints the name instead of the struct's raw
// bytes.
void PrintTo(const DriverCase& c, std::ostream* out) { *out << c.name; }

class AudioDevice : public testing::TestWithParam<DriverCase> {};

TEST_P(AudioDevice, StartsOnceAndSaysSoWhenSoundIsOff) {
    const DriverCase& c = GetParam();
    // Must come before InitAudioDevice, as SDL looks at the variable when its audio starts.
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    OutputCapture capture;
    InitAudioDevice();
    bool ready = IsAudioDeviceReady();
    InitAudioDevice();  // a second start keeps the first device, or stays off
    bool stillReady = IsAudioDeviceReady();
    CloseAudioDevice();
    bool afterClose = IsAudioDeviceReady();
    CloseAudioDevice();
    std::string output = capture.Finish();
    EXPECT_EQ(ready, c.ready);
    EXPECT_EQ(stillReady, c.ready);
    EXPECT_FALSE(afterClose);
    if (c.ready) {
        EXPECT_EQ(output, "");
    } else {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(output.rfind("Audio: sound is off: ", 0), 0u) << output;
        // The first newline must be the last character. Empty output would pass here, since npos
        // equals size() - 1 when the size is 0; the prefix check above rejects it.
        EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line:\n" << output;
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioDevice,
                         testing::Values(DriverCase{"Dummy", "dummy", true},
                                         DriverCase{"NoSuchDriver", "nosuchdriver", false}),
                         [](const testing::TestParamInfo<DriverCase>& info) { return std::string(info.param.name); });

TEST(AudioSoundOff, EveryCallWorksAndNothingPlays) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    OutputCapture capture;
    InitAudioDevice();
    Sound sound = LoadSound(audiotest::SoundPath("tone.wav").c_str());
    EXPECT_TRUE(IsSoundValid(sound)) << "files are still read and checked";
    EXPECT_FALSE(IsSoundValid(LoadSound("/nonexistent/boom.wav")));
    EXPECT_NE(GetAudioLoadError().find("\"/nonexistent/boom.wav\""), std::string::npos);
    SetSoundVolume(sound, 0.5f);
    SetSoundPitch(sound, 2.0f);
    SetSoundPan(sound, 0.0f);
    PlaySound(sound);
    EXPECT_FALSE(IsSoundPlaying(sound));
    PauseSound(sound);
    ResumeSound(sound);
    StopSound(sound);
    // Braced initialisers are evaluated left to right, so Play takes its id before PlayAt does,
    // which the comparison of the two ids depends on.
    std::vector<int> voices = {Voices::Play(sound), Voices::PlayAt(sound, {1, 2, 3})};
    Voices::SetListener(Camera3D{{0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 60.0f, CAMERA_PERSPECTIVE});
    EXPECT_LT(voices[0], voices[1]) << "ids are still handed out, each new";
    for (int voice : voices) {
        EXPECT_GT(voice, 0);
        EXPECT_FALSE(Voices::IsPlaying(voice));
        Voices::SetVolume(voice, 0.5f);
        Voices::SetPitch(voice, 0.5f);
        Voices::SetPan(voice, 1.0f);
        Voices::SetPosition(voice, {0, 0, 0});
        Voices::Stop(voice);
    }
    Music music = LoadMusicStream(audiotest::SoundPath("loop.ogg").c_str());
    EXPECT_TRUE(IsMusicValid(music));
    PlayMusicStream(music);
    UpdateMusicStream(music);
    EXPECT_FALSE(IsMusicStreamPlaying(music));
    SetMusicVolume(music, 0.5f);
    PauseMusicStream(music);
    ResumeMusicStream(music);
    StopMusicStream(music);
    SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(GetMasterVolume(), 0.25f);
    UnloadMusicStream(music);
    UnloadSound(sound);
    CloseAudioDevice();
    std::string output = capture.Finish();
    // The single newline belongs to the start-up message, so neither the failed load nor any
    // playback call may print a line.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

}  // namespace
