// What a module plays, heard the way a player would hear it: vostrel-dev
// runs a module that plays sounds at known frames while SDL's disk driver
// records the host's mix; the recording is then searched for each sound at
// the position the module logged when it played it (the recording's length
// then), at its level, on its side. A second run has no sound card.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

#include "audio_mix.h"
#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using audiotest::BufferFrames;
using audiotest::Rate;

constexpr double ToneRms = 0.5 / std::numbers::sqrt2;  // tone.wav and hum.wav: sines at half scale
constexpr long ToneFrames = Rate / 2;
constexpr long HumFrames = 2 * Rate;
constexpr long FadeFrames = Rate / 500;  // the synthesised sounds' 2 ms fade-in
constexpr long Window = Rate / 10;       // the span a level is measured over
// A change made in a tick is mixed into the next buffer; one buffer may be
// mixed but not yet written when the module reads the recording's length.
constexpr long Latency = 2 * BufferFrames;

// The fixture's log: each step's name and the numbers after it.
std::map<std::string, std::vector<long>> Steps(const std::string& log) {
    std::map<std::string, std::vector<long>> steps;
    for (const std::string& line : Lines(log)) {
        std::istringstream words(line);
        std::string step;
        words >> step;
        for (long number; words >> number;) steps[step].push_back(number);
    }
    return steps;
}

void CopySounds(const fs::path& to) {
    for (const char* name : {"tone.wav", "hum.wav", "loop.wav"})
        fs::copy_file(fs::path(VOSTREL_E2E_SOUNDS) / name, to / name, fs::copy_options::overwrite_existing);
}

// One recorded run shared by the cases: 250 frames of at least a device
// buffer each.
class SoundRecording : public ScreenTest {
protected:
    static void SetUpTestSuite() {
        run_ = new HostRun(FixtureModule("fixture_sound"), Assets::Own, Program::DevHost);
        CopySounds(run_->AssetsDir());
        const fs::path file = run_->Base() / "mix.raw";
        run_->SetEnv("SDL_AUDIODRIVER", "disk");
        run_->SetEnv("SDL_DISKAUDIOFILE", file.string());
        // One frame a device buffer: 1024 frames at 48 kHz.
        if (!run_->Start({"--frames", "250", "--fixed-dt", "0.021333"})) return;
        exit_code_ = run_->WaitExit(120s);
        mix_ = new audiotest::Mix;
        mix_->Load(file.string());
        steps_ = Steps(run_->ReadWorkFile("fixture.log"));
    }
    static void TearDownTestSuite() {
        delete mix_;
        delete run_;
    }
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(exit_code_, 0) << "stderr:\n" << run_->Stderr();
        ASSERT_GT(mix_->Frames(), 240 * BufferFrames) << "the recording is shorter than the run";
    }

    // Where the module logged `step`, in recorded frames.
    static long At(const std::string& step) {
        auto found = steps_.find(step);
        return found == steps_.end() || found->second.empty() ? -1 : found->second.front();
    }

    static HostRun* run_;
    static int exit_code_;
    static audiotest::Mix* mix_;
    static std::map<std::string, std::vector<long>> steps_;
};

HostRun* SoundRecording::run_ = nullptr;
int SoundRecording::exit_code_ = -1;
audiotest::Mix* SoundRecording::mix_ = nullptr;
std::map<std::string, std::vector<long>> SoundRecording::steps_;

TEST_F(SoundRecording, ATonePlaysWhenItsFrameRunsAtItsLevelOnItsSide) {
    const long played = At("tone");
    ASSERT_GT(played, 0) << run_->ReadWorkFile("fixture.log");
    // Nothing before it: the name never loaded played nothing.
    const long onset = mix_->FirstSound();
    ASSERT_GE(onset, 0) << "nothing was heard";
    EXPECT_GE(onset, played);
    EXPECT_LE(onset, played + Latency + FadeFrames);
    // Half volume, panned hard left.
    EXPECT_NEAR(mix_->Rms(0, onset + Rate / 10, Window), 0.5 * ToneRms, 0.01 * ToneRms) << "left";
    EXPECT_NEAR(mix_->Rms(1, onset + Rate / 10, Window), 0.0, 0.001) << "right";
    // Its whole length, then silence until the hum.
    EXPECT_GT(mix_->Rms(0, onset + ToneFrames - 2 * FadeFrames - Window / 10, Window / 10), 0.4 * ToneRms);
    EXPECT_EQ(mix_->FirstSound(onset + ToneFrames + FadeFrames), mix_->FirstSound(At("hum")));
}

TEST_F(SoundRecording, APositionalSoundFadesAsTheCameraBacksAwayAndChangesSideAsItTurns) {
    const long played = At("hum"), away = At("away"), turned = At("turn");
    ASSERT_GT(played, 0) << run_->ReadWorkFile("fixture.log");
    ASSERT_GT(away, played);
    ASSERT_GT(turned, away);
    const long near = played + Latency + FadeFrames;
    const long far = away + Latency;
    const long behind = turned + Latency;
    ASSERT_LE(far + Window, turned) << "the frames ran too slowly for the windows to fit";
    ASSERT_LE(behind + Window, played + HumFrames - FadeFrames) << "the hum ended before the camera turned";
    // Two units to the right: half volume, right only.
    EXPECT_NEAR(mix_->Rms(1, near, Window), 0.5 * ToneRms, 0.03 * ToneRms) << "near, right";
    EXPECT_NEAR(mix_->Rms(0, near, Window), 0.0, 0.001) << "near, left";
    // Four units away: a quarter.
    EXPECT_NEAR(mix_->Rms(1, far, Window), 0.25 * ToneRms, 0.03 * ToneRms) << "away, right";
    EXPECT_NEAR(mix_->Rms(0, far, Window), 0.0, 0.001) << "away, left";
    // Facing the other way, the same place is on the left.
    EXPECT_NEAR(mix_->Rms(0, behind, Window), 0.25 * ToneRms, 0.03 * ToneRms) << "turned, left";
    EXPECT_NEAR(mix_->Rms(1, behind, Window), 0.0, 0.001) << "turned, right";
}

// loop.wav is half a second: four notes of 0.1 s, each followed by 25 ms
// of silence. Heard three times over, it looped.
TEST_F(SoundRecording, MusicLoops) {
    const long started = At("music");
    ASSERT_GT(started, 0) << run_->ReadWorkFile("fixture.log");
    const long onset = mix_->FirstSound(started);
    ASSERT_GE(onset, 0) << "no music was heard";
    EXPECT_LE(onset, started + Latency + FadeFrames);
    constexpr long Loop = Rate / 2;
    ASSERT_LE(onset + 3 * Loop, At("burst")) << "the music was stopped before it could loop";
    for (long k = 0; k < 3; ++k) {
        SCOPED_TRACE(testing::Message() << "pass " << k + 1);
        const long first = onset + k * Loop;
        EXPECT_GT(mix_->Rms(0, first + Rate / 100, Rate / 20), 0.2) << "the first note";
        EXPECT_LT(mix_->Rms(0, first + Rate / 10 + Rate / 200, Rate / 100), 0.01) << "the gap after it";
        EXPECT_GT(mix_->Rms(1, first + Loop - Rate / 8 + Rate / 100, Rate / 20), 0.2) << "the last note";
    }
}

TEST_F(SoundRecording, AThousandPlaysInOneTickKeepToTheVoiceLimitAndFullScale) {
    const long burst = At("burst");
    ASSERT_GT(burst, 0) << run_->ReadWorkFile("fixture.log");
    const long playing = steps_["burst"].at(1);
    EXPECT_GT(playing, 0);
    EXPECT_LE(playing, 32);
    EXPECT_GT(mix_->Rms(0, burst + Latency, Window), 0.1) << "the burst was not heard";
    EXPECT_LE(mix_->Peak(), 1.0f) << "the sum is clipped to full scale, never wrapped or not a number";
}

TEST_F(SoundRecording, FilesAndNamesThatCannotPlayAreSaidOnceAndTheGameGoesOn) {
    const std::string err = run_->Stderr();
    EXPECT_NE(err.find("Sound.Load: could not load sound \"missing\": could not read \"missing.wav\": No such file "
                       "or directory\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("Sound.Play: no sound named \"never loaded\" (load it with Sound.Load first)\n"),
              std::string::npos)
        << err;
    EXPECT_NE(run_->ReadWorkFile("fixture.log").find("unknown name gives voice 0\n"), std::string::npos);
    EXPECT_EQ(OnlyNumber(run_->Stdout()), 0UL) << "stdout: [" << run_->Stdout() << "]";
}

class NoSoundCard : public ScreenTest {};

// An audio driver that cannot open stands for a machine without a sound
// card: every step runs, nothing waits on a device, one line says why.
TEST_F(NoSoundCard, EverySoundEntryWorksAndOneLineSaysSoundIsOff) {
    HostRun run(FixtureModule("fixture_sound"), Assets::Own, Program::DevHost);
    CopySounds(run.AssetsDir());
    run.SetEnv("SDL_AUDIODRIVER", "none-such");
    run.UnsetEnv("SDL_DISKAUDIOFILE");
    ASSERT_TRUE(run.Start({"--frames", "240", "--fixed-dt", "0.016"}));
    ASSERT_EQ(run.WaitExit(120s), 0) << "stderr:\n" << run.Stderr();
    std::map<std::string, std::vector<long>> steps = Steps(run.ReadWorkFile("fixture.log"));
    for (const char* step : {"tone", "hum", "away", "turn", "music"}) EXPECT_TRUE(steps.contains(step)) << step;
    ASSERT_EQ(steps["burst"].size(), 2u) << run.ReadWorkFile("fixture.log");
    EXPECT_EQ(steps["burst"][1], 0) << "voices playing without a device";
    int off = 0;
    for (const std::string& line : Lines(run.Stderr())) off += line.starts_with("Audio: sound is off: ") ? 1 : 0;
    EXPECT_EQ(off, 1) << run.Stderr();
}

}  // namespace
}  // namespace e2e
