/*
 * Runs the audio device on SDL's disk driver into a file named after the process, watches that
 * file grow to tell how far the mix has come, and loads it once the device is closed.
 */
#include "audio_recording.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "raylib.h"

namespace audiotest {

std::string SoundPath(const char* name) {
    // Appended, not chained with +: GCC 12 misreads the chain as out of bounds.
    std::string path = VOSTREL_TEST_SOUNDS;
    path += '/';
    path += name;
    return path;
}

Recording::Recording() {
    file_ = (std::filesystem::temp_directory_path() / ("vostrel-mix-" + std::to_string(getpid()) + ".raw")).string();
    // Both variables must be set before InitAudioDevice, since SDL reads them while opening the
    // device.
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
    // Two 4-byte floats make a frame, so 8192 bytes are 1024 frames; a missing file counts as 0.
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
    // Cleared so that the destructor does not close the device again.
    open_ = false;
    Load(file_);
}

}  // namespace audiotest
