// Audio device start-up: with or without a sound card it must go on
// quietly (this machine has none, and ALSA would complain on stderr).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "raylib.h"

namespace {

// Captures what the process writes to stdout and stderr at descriptor level,
// so output from C libraries is seen too.
class OutputCapture {
public:
    OutputCapture() {
        std::fflush(nullptr);
        file_ = std::tmpfile();
        savedOut_ = dup(1);
        savedErr_ = dup(2);
        dup2(fileno(file_), 1);
        dup2(fileno(file_), 2);
    }
    std::string Finish() {
        std::fflush(nullptr);
        dup2(savedOut_, 1);
        dup2(savedErr_, 2);
        close(savedOut_);
        close(savedErr_);
        std::string text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) text.push_back(static_cast<char>(c));
        std::fclose(file_);
        return text;
    }

private:
    std::FILE* file_;
    int savedOut_;
    int savedErr_;
};

TEST(AudioDevice, StartAndStopPrintNothing) {
    OutputCapture capture;
    InitAudioDevice();
    bool ready = IsAudioDeviceReady();
    InitAudioDevice();  // a second start keeps the first device
    bool stillReady = IsAudioDeviceReady();
    CloseAudioDevice();
    bool afterClose = IsAudioDeviceReady();
    CloseAudioDevice();
    std::string output = capture.Finish();
    EXPECT_EQ(output, "");
    EXPECT_EQ(stillReady, ready);
    EXPECT_FALSE(afterClose);
}

}  // namespace
