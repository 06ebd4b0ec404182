// The mixer's figures, printed as lines tools/bench.sh reads:
//   mix <voices> <median % of one core> <min> <max> <floor median %>
//     what mixing `voices` voices at once costs the device's thread: CPU
//     time spent in Mixer::Mix over the length of audio it produced. Each
//     voice plays a 44.1 kHz clip (resampled to the device's 48 kHz), with
//     its own pitch and pan. The floor sums the same number of ready 48 kHz
//     stereo buffers with one gain each, the least a 32-voice mix can do.
//   latency <median ms> <max ms> <plays> <device buffer ms>
//     from a "Sound.Play" made through the bridge, as a tick makes it, to
//     its first sample written by the device (SDL's disk driver, in real
//     time, as on a machine without a sound card in CI).
// Usage: mixer_bench <runs>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "World.h"
#include "audio_mixer.h"
#include "bench_scene.h"
#include "frame_timing.h"
#include "raylib.h"

namespace {

constexpr int Rate = 48000;
constexpr int Buffer = 1024;
constexpr int Voices = 32;
constexpr double MixSeconds = 4.0;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Share of one core, in %, that `mix` takes to make MixSeconds of audio one
// device buffer at a time.
template <class Mix>
double CoreShare(Mix mix) {
    std::vector<float> out(2 * Buffer);
    const int buffers = static_cast<int>(MixSeconds * Rate / Buffer);
    double start = ThreadCpuSeconds();
    for (int i = 0; i < buffers; ++i) mix(out.data());
    double spent = ThreadCpuSeconds() - start;
    return 100.0 * spent / (static_cast<double>(buffers) * Buffer / Rate);
}

double MixerShare() {
    rlaudio::Clip clip;
    clip.channels = 1;
    clip.sampleRate = 44100;
    clip.samples.resize(static_cast<size_t>((MixSeconds + 1.0) * 44100));
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = 0.3f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 330.0 * i / 44100.0));
    rlaudio::Mixer mixer;
    mixer.SetOutputRate(Rate);
    for (int v = 0; v < Voices; ++v)
        mixer.Play(clip, {0.5f, 0.9f + 0.01f * static_cast<float>(v), static_cast<float>(v) / (Voices - 1)});
    return CoreShare([&](float* out) { mixer.Mix(out, Buffer); });
}

double FloorShare() {
    std::vector<std::vector<float>> sources(Voices, std::vector<float>(2 * Buffer, 0.01f));
    return CoreShare([&](float* out) {
        std::fill(out, out + 2 * Buffer, 0.0f);
        for (const std::vector<float>& source : sources)
            for (int i = 0; i < 2 * Buffer; ++i) out[i] += 0.5f * source[static_cast<size_t>(i)];
    });
}

// The disk driver's file: its length in stereo frames, and whether any
// sample from frame `from` on is heard.
struct Recording {
    std::string path;

    long Frames() const {
        std::error_code error;
        auto bytes = std::filesystem::file_size(path, error);
        return error ? 0 : static_cast<long>(bytes / (2 * sizeof(float)));
    }
    bool SoundFrom(long from) const {
        std::ifstream in(path, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from * 2 * sizeof(float)));
        float sample = 0.0f;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
            if (std::fabs(sample) > 0.01f) return true;
        return false;
    }
};

void Latency(int plays) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("vostrel-bench-mix-" + std::to_string(getpid()) + ".raw")).string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    InitAudioDevice();
    if (!IsAudioDeviceReady()) {
        std::fprintf(stderr, "mixer_bench: no device on the disk driver\n");
        return;
    }
    BenchScene::Reset();
    World::RegisterExtraEntries();
    BenchScene::Func("Sound.Load", {std::string("tone"), std::string(VOSTREL_BENCH_SOUNDS "/tone.wav")});
    Recording recording{file};
    std::vector<double> ms;
    for (int i = 0; i < plays; ++i) {
        // A different moment within the device's buffer each time.
        std::this_thread::sleep_for(std::chrono::microseconds(30000 + 3700 * (i % 7)));
        const long before = recording.Frames();
        const auto played = std::chrono::steady_clock::now();
        int voice = std::any_cast<int>(
            BenchScene::Op("Sound.Play", {std::string("tone"), 1.0f, 1.0f, 0.5f}));
        while (!recording.SoundFrom(before) &&
               std::chrono::steady_clock::now() - played < std::chrono::seconds(2))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - played).count());
        BenchScene::Func("Voice.Stop", {voice});
    }
    CloseAudioDevice();
    std::filesystem::remove(file);
    std::printf("latency %.1f %.1f %d %.1f\n", FrameTiming::Median(ms), *std::max_element(ms.begin(), ms.end()),
                plays, 1000.0 * Buffer / Rate);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> mixer, floor;
    for (int i = 0; i < runs; ++i) {
        mixer.push_back(MixerShare());
        floor.push_back(FloorShare());
    }
    std::printf("mix %d %.3f %.3f %.3f %.3f\n", Voices, FrameTiming::Median(mixer),
                *std::min_element(mixer.begin(), mixer.end()), *std::max_element(mixer.begin(), mixer.end()),
                FrameTiming::Median(floor));
    Latency(std::max(5, 4 * runs));
    return 0;
}
