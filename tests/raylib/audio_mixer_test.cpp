// The mixer's rules, on a mixer of its own with no device: which voice a
// play past the limit cuts, ids that are never reused, and the samples a
// voice's volume, pan and pitch give.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "audio_mixer.h"

namespace {

using rlaudio::Clip;
using rlaudio::Mixer;
using rlaudio::VoiceLimit;

// A mono clip at the mixer's rate whose samples are 0, 1/64, 2/64, ...:
// each output sample tells which source frame it came from.
Clip Ramp(int frames) {
    Clip clip;
    clip.channels = 1;
    clip.sampleRate = 48000;
    for (int i = 0; i < frames; ++i) clip.samples.push_back(static_cast<float>(i) / 64.0f);
    return clip;
}

std::vector<float> Mixed(Mixer& mixer, int frames) {
    std::vector<float> stereo(2 * static_cast<size_t>(frames));
    mixer.Mix(stereo.data(), frames);
    return stereo;
}

TEST(AudioMixer, APlayPastTheLimitCutsTheOldestVoice) {
    Mixer mixer;
    Clip clip = Ramp(64);
    std::vector<int> ids;
    for (int i = 0; i < VoiceLimit + 5; ++i) ids.push_back(mixer.Play(clip, {}));
    for (int i = 0; i < VoiceLimit + 5; ++i) EXPECT_EQ(mixer.IsPlaying(ids[i]), i >= 5) << "play " << i;
}

TEST(AudioMixer, AThousandPlaysKeepTheNewest) {
    Mixer mixer;
    Clip clip = Ramp(64);
    int first = mixer.Play(clip, {});
    for (int i = 1; i < 1000; ++i) mixer.Play(clip, {});
    int live = 0;
    for (int id = first; id < first + 1000; ++id) live += mixer.IsLive(id) ? 1 : 0;
    EXPECT_EQ(live, VoiceLimit);
    EXPECT_TRUE(mixer.IsLive(first + 999));
    EXPECT_FALSE(mixer.IsLive(first + 999 - VoiceLimit));
}

TEST(AudioMixer, AStaleIdNeverReachesANewerVoice) {
    Mixer mixer;
    Clip clip = Ramp(4);
    int ended = mixer.Play(clip, {});
    Mixed(mixer, 16);  // past its end
    EXPECT_FALSE(mixer.IsLive(ended));
    int stopped = mixer.Play(clip, {});
    mixer.Stop(stopped);
    int current = mixer.Play(clip, {});
    EXPECT_GT(current, stopped);
    for (int stale : {ended, stopped, 0, -1, current + 1000}) {
        mixer.Stop(stale);
        mixer.SetVolume(stale, 0.0f);
        mixer.SetPaused(stale, true);
    }
    EXPECT_TRUE(mixer.IsPlaying(current));
    EXPECT_FLOAT_EQ(Mixed(mixer, 1)[0], 0.0f);  // the ramp's first frame, at full volume
    EXPECT_FLOAT_EQ(Mixed(mixer, 1)[0], 1.0f / 64.0f);
}

TEST(AudioMixer, AVoiceEndsOnItsLastFrame) {
    Mixer mixer;
    Clip clip = Ramp(8);
    int id = mixer.Play(clip, {});
    std::vector<float> out = Mixed(mixer, 12);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[2 * i], i / 64.0f) << "frame " << i;
    for (int i = 8; i < 12; ++i) EXPECT_FLOAT_EQ(out[2 * i], 0.0f) << "frame " << i;
    EXPECT_FALSE(mixer.IsLive(id));
}

struct SettingsCase {
    const char* name;
    rlaudio::VoiceSettings settings;
    float left;   // the output of source frame 32 (0.5) on each side
    float right;
    int frame;    // the output frame where source frame 32 lands
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class AudioMixerSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(AudioMixerSettings, ShapeTheSamples) {
    const SettingsCase& c = GetParam();
    Mixer mixer;
    Clip clip = Ramp(64);
    mixer.Play(clip, c.settings);
    std::vector<float> out = Mixed(mixer, 40);
    EXPECT_NEAR(out[2 * c.frame], c.left, 1e-6f);
    EXPECT_NEAR(out[2 * c.frame + 1], c.right, 1e-6f);
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioMixerSettings,
    testing::Values(SettingsCase{"AsRecorded", {1.0f, 1.0f, 0.5f}, 0.5f, 0.5f, 32},
                    SettingsCase{"QuarterVolume", {0.25f, 1.0f, 0.5f}, 0.125f, 0.125f, 32},
                    SettingsCase{"PanOneIsLeft", {1.0f, 1.0f, 1.0f}, 0.5f, 0.0f, 32},
                    SettingsCase{"PanZeroIsRight", {1.0f, 1.0f, 0.0f}, 0.0f, 0.5f, 32},
                    SettingsCase{"PitchTwoSkipsEveryOtherFrame", {1.0f, 2.0f, 0.5f}, 0.5f, 0.5f, 16},
                    SettingsCase{"PitchHalfInterpolates", {1.0f, 0.5f, 0.5f}, 0.25f, 0.25f, 32},
                    SettingsCase{"NotANumberVolumeIsSilent", {NaN, 1.0f, 0.5f}, 0.0f, 0.0f, 32},
                    SettingsCase{"NotANumberPanIsCentre", {1.0f, 1.0f, NaN}, 0.5f, 0.5f, 32},
                    SettingsCase{"NotANumberPitchIsAsRecorded", {1.0f, NaN, 0.5f}, 0.5f, 0.5f, 32}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

}  // namespace
