// The sound entries as a module calls them, without a sound card (as on the
// build machines): what they refuse, what they say about files and names
// that cannot play, and voice ids. What is heard is tested from a recording
// of the real host (tests/e2e/sound_test.cpp).
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "Sounds.h"
#include "bridge_fixture.h"

namespace {

using namespace std::string_literals;

class SoundEntries : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        World::RegisterExtraEntries();
        Sounds::Reset();
    }
    void TearDown() override { Sounds::Reset(); }

    static std::string Sound(const char* name) { return std::string(VOSTREL_TEST_SOUNDS) + "/" + name; }
};

// ---- Values no game means -------------------------------------------------------

struct BadValue {
    const char* entry;
    bool op;
    Args (*params)();
    const char* message;
};

void PrintTo(const BadValue& c, std::ostream* out) { *out << c.message; }

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
#define ARGS(...) [] { return Args __VA_ARGS__; }

const BadValue BadValues[] = {
    {"Sound.Play", true, ARGS({"tone"s, -1.0f, 1.0f, 0.5f}),
     "Sound.Play: argument 2 must be a volume of 0 or more, got -1"},
    {"Sound.Play", true, ARGS({"tone"s, NaN, 1.0f, 0.5f}),
     "Sound.Play: argument 2 must be a volume of 0 or more, got nan"},
    {"Sound.Play", true, ARGS({"tone"s, 1.0f, 0.0f, 0.5f}), "Sound.Play: argument 3 must be a pitch above 0, got 0"},
    {"Sound.Play", true, ARGS({"tone"s, 1.0f, Inf, 0.5f}), "Sound.Play: argument 3 must be a pitch above 0, got inf"},
    {"Sound.Play", true, ARGS({"tone"s, 1.0f, 1.0f, 1.5f}),
     "Sound.Play: argument 4 must be a pan from 0 (right) to 1 (left), got 1.5"},
    {"Sound.PlayAt", true, ARGS({"tone"s, Floats{0, 0, 0}, -0.5f}),
     "Sound.PlayAt: argument 3 must be a volume of 0 or more, got -0.5"},
    {"Music.SetVolume", false, ARGS({NaN}), "Music.SetVolume: argument 1 must be a volume of 0 or more, got nan"},
    {"Audio.SetMasterVolume", false, ARGS({-1.0f}),
     "Audio.SetMasterVolume: argument 1 must be a volume of 0 or more, got -1"},
};

class SoundBadValue : public SoundEntries, public ::testing::WithParamInterface<BadValue> {};

// An out_of_range, as a list too short is: a caller's catch for argument
// errors takes it. Nothing plays: the voice ids go on from where they were.
TEST_P(SoundBadValue, IsRefusedNamingEntryArgumentAndValue) {
    const BadValue& c = GetParam();
    Func("Sound.Load", {"tone"s, Sound("tone.wav")});
    int before = OpAs<int>("Sound.Play", {"tone"s, 1.0f, 1.0f, 0.5f});
    try {
        if (c.op)
            Op(c.entry, c.params());
        else
            Func(c.entry, c.params());
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(OpAs<int>("Sound.Play", {"tone"s, 1.0f, 1.0f, 0.5f}), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundBadValue, ::testing::ValuesIn(BadValues));

TEST_F(SoundEntries, TheEdgesOfEachRangeAreTaken) {
    Func("Sound.Load", {"tone"s, Sound("tone.wav")});
    EXPECT_GT(OpAs<int>("Sound.Play", {"tone"s, 0.0f, 0.01f, 0.0f}), 0);
    EXPECT_GT(OpAs<int>("Sound.Play", {"tone"s, 4.0f, 64.0f, 1.0f}), 0);  // a volume above 1 plays at 1
    Func("Music.SetVolume", {0.0f});
    Func("Audio.SetMasterVolume", {1.0f});
}

// ---- Files and names that cannot play -------------------------------------------

struct Unplayable {
    const char* what;
    void (*call)(const std::string& notAudio);
    const char* line;  // said once on standard error
};

void PrintTo(const Unplayable& c, std::ostream* out) { *out << c.what; }

const Unplayable Unplayables[] = {
    {"a missing sound file", [](const std::string&) { BridgeTest::Func("Sound.Load", {"boom"s, "no-such.wav"s}); },
     "Sound.Load: could not load sound \"boom\": could not read \"no-such.wav\": No such file or directory\n"},
    {"a file that is not audio",
     [](const std::string& notAudio) { BridgeTest::Func("Sound.Load", {"boom"s, notAudio}); },
     "Sound.Load: could not load sound \"boom\": \"notes.txt\" is not a WAV or Ogg Vorbis file\n"},
    {"missing music", [](const std::string&) { BridgeTest::Func("Music.Play", {"theme.ogg"s, true}); },
     "Music.Play: could not play music: could not read \"theme.ogg\": No such file or directory\n"},
    {"a name never loaded",
     [](const std::string&) { EXPECT_EQ(BridgeTest::OpAs<int>("Sound.Play", {"ghost"s, 1.0f, 1.0f, 0.5f}), 0); },
     "Sound.Play: no sound named \"ghost\" (load it with Sound.Load first)\n"},
    {"a name never loaded, placed",
     [](const std::string&) { EXPECT_EQ(BridgeTest::OpAs<int>("Sound.PlayAt", {"ghost"s, Floats{1, 2, 3}, 1.0f}), 0); },
     "Sound.PlayAt: no sound named \"ghost\" (load it with Sound.Load first)\n"},
};

class SoundUnplayable : public SoundEntries, public ::testing::WithParamInterface<Unplayable> {};

// As with a model file, the game goes on: said once, however often the
// module repeats it (a tick would say it sixty times a second).
TEST_P(SoundUnplayable, IsSaidOnceNamingTheEntryAndTheFile) {
    // One directory per process: ctest runs the cases side by side.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vostrel-sound-entries-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "notes.txt") << "not a sound\n";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) GetParam().call("notes.txt");
    std::string said = testing::internal::GetCapturedStderr();
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(said, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundUnplayable, ::testing::ValuesIn(Unplayables));

TEST_F(SoundEntries, ASoundThatDidNotLoadKeepsWhatTheNameHeld) {
    Func("Sound.Load", {"coin"s, Sound("click.wav")});
    testing::internal::CaptureStderr();
    Func("Sound.Load", {"coin"s, "no-such.wav"s});
    testing::internal::GetCapturedStderr();
    EXPECT_GT(OpAs<int>("Sound.Play", {"coin"s, 1.0f, 1.0f, 0.5f}), 0);
}

// ---- Voices -----------------------------------------------------------------------

// Without a device no voice sounds, but every play still has an id of its
// own, and stopping, moving or asking after any id, ended or never given,
// changes nothing.
TEST_F(SoundEntries, EveryPlayHasANewIdAndStaleIdsAreHarmless) {
    Func("Sound.Load", {"tone"s, Sound("tone.wav")});
    Func("Sound.Load", {"hum"s, Sound("hum.wav")});
    int first = OpAs<int>("Sound.Play", {"tone"s, 1.0f, 1.0f, 0.5f});
    int placed = OpAs<int>("Sound.PlayAt", {"hum"s, Floats{2, 0, 0}, 1.0f});
    int again = OpAs<int>("Sound.Play", {"tone"s, 1.0f, 1.0f, 0.5f});
    EXPECT_GT(first, 0);
    EXPECT_GT(placed, first);
    EXPECT_GT(again, placed);
    for (int voice : {first, placed, again, 0, -1, 1 << 30}) {
        SCOPED_TRACE(voice);
        Func("Voice.Stop", {voice});
        Func("Voice.SetPosition", {voice, Floats{1, 1, 1}});
        EXPECT_FALSE(OpAs<bool>("Voice.IsPlaying", {voice}));
    }
}

TEST_F(SoundEntries, MusicPlaysStopsAndTakesAVolumeWithoutADevice) {
    Func("Music.SetVolume", {0.5f});
    Func("Music.Play", {Sound("loop.wav"), true});
    Func("Music.Play", {Sound("loop.wav"), false});
    Func("Music.Play", {Sound("loop.ogg"), true});
    EXPECT_EQ(Sounds::CurrentMusicPath, Sound("loop.ogg"));
    EXPECT_TRUE(IsMusicValid(Sounds::CurrentMusic));
    Func("Music.Stop", {});
    Func("Music.Stop", {});
}

}  // namespace
