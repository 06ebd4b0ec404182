// What a real process plays, judged from a recording of its mix: when a
// sound starts, how loud it is on each side, its pitch, voices heard
// together, updates while a voice plays, and music that loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "audio_errors.h"
#include "audio_recording.h"
#include "audio_voices.h"
#include "raylib.h"

namespace {

using audiotest::BufferFrames;
using audiotest::Rate;
using audiotest::Recording;
using audiotest::SoundPath;

constexpr double ToneRms = 0.5 / std::numbers::sqrt2;  // tone.wav: a 440 Hz sine at half scale
constexpr long ToneFrames = Rate / 2;
constexpr long FadeFrames = Rate / 500;  // the synthesised sounds' 2 ms fade-in

// Plays once the device has run a quarter of a second, records until
// `frames` after that, and returns the frame where the play was made.
template <typename Play>
long RecordPlay(Recording& recording, long frames, Play play) {
    EXPECT_TRUE(recording.WaitForFrames(Rate / 4));
    long before = recording.FramesWritten();
    play();
    EXPECT_TRUE(recording.WaitForFrames(recording.FramesWritten() + frames));
    recording.Finish();
    return before;
}

TEST(AudioRecording, ASoundStartsWithinOneBufferOfItsPlay) {
    Recording recording;
    ASSERT_TRUE(IsAudioDeviceReady());
    Sound tone = LoadSound(SoundPath("tone.wav").c_str());
    ASSERT_TRUE(IsSoundValid(tone));
    long after = 0;
    long before = RecordPlay(recording, ToneFrames + Rate / 4, [&] {
        PlaySound(tone);
        after = recording.FramesWritten();
    });
    long onset = recording.FirstSound();
    ASSERT_GE(onset, 0) << "nothing was heard";
    // The play reaches the next buffer the device mixes; one buffer may be
    // mixed but not yet written while the test looks at the file.
    EXPECT_GE(onset, before);
    EXPECT_LE(onset, after + BufferFrames + FadeFrames);
    EXPECT_NEAR(recording.LastSound() - onset, ToneFrames, 2 * FadeFrames) << "the tone's length";
    UnloadSound(tone);
}

struct LevelCase {
    const char* name;
    const char* file;
    float volume;
    float pan;
    float master;
    double left;  // expected RMS of each channel, as a share of the tone's own
    double right;
    double tolerance;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

class AudioLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(AudioLevel, EachSideIsAsLoudAsVolumePanAndMasterMakeIt) {
    const LevelCase& c = GetParam();
    Recording recording;
    Sound tone = LoadSound(SoundPath(c.file).c_str());
    ASSERT_TRUE(IsSoundValid(tone)) << GetAudioLoadError();
    SetSoundVolume(tone, c.volume);
    SetSoundPan(tone, c.pan);
    SetMasterVolume(c.master);
    RecordPlay(recording, ToneFrames + Rate / 4, [&] { PlaySound(tone); });
    long onset = recording.FirstSound();
    ASSERT_GE(onset, 0) << "nothing was heard";
    // 0.2 s of the steady middle: exactly 88 periods of 440 Hz.
    long from = onset + Rate / 10;
    EXPECT_NEAR(recording.Rms(0, from, Rate / 5), c.left * ToneRms, c.tolerance * ToneRms) << "left";
    EXPECT_NEAR(recording.Rms(1, from, Rate / 5), c.right * ToneRms, c.tolerance * ToneRms) << "right";
    UnloadSound(tone);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioLevel,
    testing::Values(LevelCase{"CentreWav", "tone.wav", 1.0f, 0.5f, 1.0f, 1.0, 1.0, 0.01},
                    LevelCase{"CentreOgg", "tone.ogg", 1.0f, 0.5f, 1.0f, 1.0, 1.0, 0.03},
                    LevelCase{"PanOneIsLeft", "tone.wav", 1.0f, 1.0f, 1.0f, 1.0, 0.0, 0.01},
                    LevelCase{"PanZeroIsRight", "tone.wav", 1.0f, 0.0f, 1.0f, 0.0, 1.0, 0.01},
                    LevelCase{"ThreeQuartersLeft", "tone.wav", 1.0f, 0.75f, 1.0f, 1.0, 0.5, 0.01},
                    LevelCase{"HalfVolume", "tone.wav", 0.5f, 0.5f, 1.0f, 0.5, 0.5, 0.01},
                    LevelCase{"HalfMaster", "tone.wav", 1.0f, 0.5f, 0.5f, 0.5, 0.5, 0.01},
                    LevelCase{"VolumeAboveOneIsFull", "tone.wav", 4.0f, 0.5f, 1.0f, 1.0, 1.0, 0.01}),
    [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST(AudioRecording, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
    Recording recording;
    Sound tone = LoadSound(SoundPath("tone.wav").c_str());
    SetSoundPitch(tone, 2.0f);
    RecordPlay(recording, ToneFrames, [&] { PlaySound(tone); });
    long onset = recording.FirstSound();
    ASSERT_GE(onset, 0) << "nothing was heard";
    // 880 Hz crosses zero 176 times in 0.1 s.
    EXPECT_NEAR(recording.ZeroCrossings(0, onset + Rate / 20, Rate / 10), 176, 2);
    EXPECT_NEAR(recording.LastSound() - onset, ToneFrames / 2, 2 * FadeFrames);
    UnloadSound(tone);
}

TEST(AudioRecording, TwoVoicesOfOneSoundSoundTogetherEachWithItsPan) {
    Recording recording;
    Sound tone = LoadSound(SoundPath("tone.wav").c_str());
    int left = 0, right = 0;
    RecordPlay(recording, ToneFrames + Rate / 4, [&] {
        left = Voices::Play(tone, 1.0f, 1.0f, 1.0f);
        right = Voices::Play(tone, 0.5f, 1.0f, 0.0f);
    });
    EXPECT_GT(right, left);
    long onset = recording.FirstSound();
    ASSERT_GE(onset, 0) << "nothing was heard";
    long from = onset + BufferFrames + Rate / 10;  // both are playing by now
    EXPECT_NEAR(recording.Rms(0, from, Rate / 10), ToneRms, 0.01 * ToneRms);
    EXPECT_NEAR(recording.Rms(1, from, Rate / 10), 0.5 * ToneRms, 0.01 * ToneRms);
    UnloadSound(tone);
}

// The positional path end to end: a voice to the camera's right, then the
// camera turns round and the same voice is heard on the left.
TEST(AudioRecording, APositionalVoiceFollowsTheCamera) {
    Recording recording;
    Sound tone = LoadSound(SoundPath("tone.wav").c_str());
    Camera3D camera{{0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 60.0f, CAMERA_PERSPECTIVE};
    Voices::SetListener(camera);
    ASSERT_TRUE(recording.WaitForFrames(Rate / 4));
    // Two units to the right: half volume. Half speed makes the tone last a
    // second, long enough for a busy machine to turn the camera within it.
    int voice = Voices::PlayAt(tone, {2, 0, 0}, 1.0f, 0.5f);
    long played = recording.FramesWritten();
    ASSERT_TRUE(recording.WaitForFrames(played + Rate / 5));
    camera.target = {0, 0, 1};
    Voices::SetListener(camera);
    long turned = recording.FramesWritten();
    EXPECT_TRUE(Voices::IsPlaying(voice));
    ASSERT_TRUE(recording.WaitForFrames(turned + Rate / 2));
    recording.Finish();
    // Windows well clear of both changes (each lands within two buffers).
    long early = played + 2 * BufferFrames + FadeFrames;
    long late = turned + 2 * BufferFrames;
    long span = Rate / 20;
    EXPECT_NEAR(recording.Rms(0, early, span), 0.0, 0.01);
    EXPECT_NEAR(recording.Rms(1, early, span), 0.5 * ToneRms, 0.03 * ToneRms);
    EXPECT_NEAR(recording.Rms(0, late, span), 0.5 * ToneRms, 0.03 * ToneRms);
    EXPECT_NEAR(recording.Rms(1, late, span), 0.0, 0.01);
    UnloadSound(tone);
}

TEST(AudioRecording, AThousandPlaysInOneTickStayInRange) {
    Recording recording;
    Sound tone = LoadSound(SoundPath("tone.wav").c_str());
    int playing = 0;
    RecordPlay(recording, Rate / 4, [&] {
        int first = Voices::Play(tone);
        int last = first;
        for (int i = 1; i < 1000; ++i) last = Voices::Play(tone);
        EXPECT_EQ(last - first, 999) << "every play has an id of its own";
        for (int id = first; id <= last; ++id) playing += Voices::IsPlaying(id) ? 1 : 0;
    });
    EXPECT_LE(playing, Voices::VoiceLimit);
    EXPECT_GT(recording.Rms(0, 0, recording.Frames()), 0.0) << "nothing was heard";
    EXPECT_LE(recording.Peak(), 1.0f) << "the sum is clipped to full scale, never wrapped or not a number";
    UnloadSound(tone);
}

struct MusicCase {
    const char* name;
    const char* file;
    bool looping;
};

void PrintTo(const MusicCase& c, std::ostream* out) { *out << c.name; }

class AudioMusic : public testing::TestWithParam<MusicCase> {};

// loop.* is half a second: four notes, each followed by a short silence.
TEST_P(AudioMusic, PlaysItsLoopAgainUnlessToldNotTo) {
    const MusicCase& c = GetParam();
    constexpr long Loop = Rate / 2;
    Recording recording;
    Music music = LoadMusicStream(SoundPath(c.file).c_str());
    ASSERT_TRUE(IsMusicValid(music)) << GetAudioLoadError();
    EXPECT_FLOAT_EQ(GetMusicTimeLength(music), 0.5f);
    music.looping = c.looping;
    ASSERT_TRUE(recording.WaitForFrames(Rate / 4));
    PlayMusicStream(music);
    ASSERT_TRUE(recording.WaitForFrames(recording.FramesWritten() + Loop * 3 / 5));
    // Game code often calls this every frame: it must not restart the
    // music, which would show as a second pass unlike the first.
    PlayMusicStream(music);
    ASSERT_TRUE(recording.WaitForFrames(recording.FramesWritten() + 2 * Loop));
    recording.Finish();
    UnloadMusicStream(music);
    long onset = recording.FirstSound();
    ASSERT_GE(onset, 0) << "nothing was heard";
    ASSERT_GE(recording.Frames(), onset + 2 * Loop + Loop / 2);
    EXPECT_GT(recording.Rms(0, onset, Loop), 0.1);
    if (!c.looping) {
        EXPECT_LT(recording.LastSound(), onset + Loop);
        return;
    }
    // Decoding is exact and repeatable: the second pass equals the first.
    float largest = 0.0f;
    for (long f = 0; f < Loop + Loop / 2; ++f)
        for (int channel = 0; channel < 2; ++channel)
            largest = std::max(largest,
                               std::fabs(recording.At(onset + Loop + f, channel) - recording.At(onset + f, channel)));
    EXPECT_LT(largest, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioMusic,
                         testing::Values(MusicCase{"LoopingWav", "loop.wav", true},
                                         MusicCase{"LoopingOgg", "loop.ogg", true},
                                         MusicCase{"OnceWav", "loop.wav", false}),
                         [](const testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

}  // namespace
