#include "audio_recording.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "raylib.h"

namespace audiotest {

std::string SoundPath(const char* name) { return std::string(VOSTREL_TEST_SOUNDS) + "/" + name; }

Recording::Recording() {
    file_ = (std::filesystem::temp_directory_path() / ("vostrel-mix-" + std::to_string(getpid()) + ".raw")).string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    InitAudioDevice();
    open_ = IsAudioDeviceReady();
}

Recording::~Recording() {
    if (open_) CloseAudioDevice();
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

long Recording::FramesWritten() const {
    std::error_code error;
    auto size = std::filesystem::file_size(file_, error);
    return error ? 0 : static_cast<long>(size / (2 * sizeof(float)));
}

bool Recording::WaitForFrames(long frames) const {
    // Real time, and slower on a busy machine: the bound is generous.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (open_ && FramesWritten() < frames) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return open_;
}

void Recording::Finish() {
    if (open_) CloseAudioDevice();
    open_ = false;
    std::FILE* file = std::fopen(file_.c_str(), "rb");
    if (!file) return;
    float block[4096];
    size_t got;
    while ((got = std::fread(block, sizeof(float), 4096, file)) > 0) samples_.insert(samples_.end(), block, block + got);
    std::fclose(file);
}

long Recording::FirstSound(long from) const {
    for (long f = from; f < Frames(); ++f)
        if (std::fabs(At(f, 0)) > Silence || std::fabs(At(f, 1)) > Silence) return f;
    return -1;
}

long Recording::LastSound() const {
    for (long f = Frames() - 1; f >= 0; --f)
        if (std::fabs(At(f, 0)) > Silence || std::fabs(At(f, 1)) > Silence) return f;
    return -1;
}

double Recording::Rms(int channel, long from, long frames) const {
    double sum = 0.0;
    for (long f = from; f < from + frames && f < Frames(); ++f) sum += At(f, channel) * At(f, channel);
    return std::sqrt(sum / static_cast<double>(frames));
}

int Recording::ZeroCrossings(int channel, long from, long frames) const {
    int count = 0;
    for (long f = from + 1; f < from + frames && f < Frames(); ++f)
        if ((At(f - 1, channel) < 0.0f) != (At(f, channel) < 0.0f)) ++count;
    return count;
}

float Recording::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) {
        if (std::isnan(s)) return s;
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

}  // namespace audiotest
