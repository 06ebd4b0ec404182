// Writes the project's sounds into one directory, synthesised here so no
// recording is needed: a 440 Hz tone (tone.wav), a short click (click.wav),
// a half-second music loop of four notes (loop.wav) and a two-second 220 Hz
// hum (hum.wav), long enough to be heard while its source or the camera
// moves. All are 16-bit PCM at 48 kHz, the device's rate, so a recording of
// them can be compared sample for sample; the build converts them to Ogg
// Vorbis with sox.
//
// Usage: make_sounds <directory>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tool_args.h"

namespace {

constexpr int Rate = 48000;
constexpr double FadeSeconds = 0.002;  // an abrupt start or end would click

// Interleaved samples in -1..1 into a canonical 44-byte-header WAV.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int channels) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    auto u32 = [&](std::uint32_t v) {
        unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, file);
    };
    auto u16 = [&](std::uint16_t v) {
        unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, file);
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, file);
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    u32(16);
    u16(1);  // PCM
    u16(static_cast<std::uint16_t>(channels));
    u32(Rate);
    u32(static_cast<std::uint32_t>(Rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    std::fwrite("data", 1, 4, file);
    u32(dataBytes);
    for (float s : samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))));
    return std::fclose(file) == 0;
}

// `seconds` of a wave (time in seconds to value), faded in and out.
std::vector<float> Synthesise(double seconds, const std::function<double(double)>& wave) {
    const int frames = static_cast<int>(seconds * Rate);
    const double fade = FadeSeconds * Rate;
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        double envelope = std::min({1.0, i / fade, (frames - 1 - i) / fade});
        samples[static_cast<size_t>(i)] = static_cast<float>(envelope * wave(static_cast<double>(i) / Rate));
    }
    return samples;
}

double Sine(double hertz, double t) { return std::sin(2.0 * std::numbers::pi * hertz * t); }

// C major arpeggio, each note 0.1 s then 25 ms of silence: the gaps make
// every note start visible in a recording. Both channels alike.
std::vector<float> Loop() {
    const double notes[] = {523.25, 659.26, 783.99, 1046.50};
    std::vector<float> stereo;
    for (double hertz : notes) {
        std::vector<float> note = Synthesise(0.1, [&](double t) { return 0.4 * Sine(hertz, t); });
        note.resize(note.size() + static_cast<size_t>(0.025 * Rate), 0.0f);
        for (float s : note) stereo.insert(stereo.end(), {s, s});
    }
    return stereo;
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "Usage: make_sounds <directory>\n";
    ToolArgs args = ParseToolArgs(argc, argv, usage, 1);
    if (args.operands.size() != 1) {
        std::fputs(usage, stderr);
        return 2;
    }
    std::filesystem::path directory = args.operands[0];
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    auto tone = Synthesise(0.5, [](double t) { return 0.5 * Sine(440.0, t); });
    auto click = Synthesise(0.01, [](double t) { return 0.8 * std::exp(-t * 400.0) * Sine(2000.0, t); });
    auto hum = Synthesise(2.0, [](double t) { return 0.5 * Sine(220.0, t); });
    bool ok = WriteWav(directory / "tone.wav", tone, 1) && WriteWav(directory / "click.wav", click, 1) &&
              WriteWav(directory / "loop.wav", Loop(), 2) && WriteWav(directory / "hum.wav", hum, 1);
    if (!ok) {
        std::fprintf(stderr, "make_sounds: could not write into \"%s\"\n", directory.c_str());
        return 1;
    }
    return 0;
}
