// What vostrel-dev --record adds to a frame: the window layer's input state
// read into a frame (InputTape::Capture, as EndDrawing does) and the frame
// added to the recording (RecordingFile::Writer), for a play that moves the
// pointer every frame and presses or releases a key every 15 frames, the
// busiest play a person keeps up. The bytes a frame costs are a counter;
// tools/bench.sh also reads them from the recordings shipped with the
// template and the input example (real plays).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "RecordingFile.h"
#include "input_tape.h"

namespace {

void RecordFrame(benchmark::State& state) {
    Dev::RecordingFile::Writer writer;
    std::uint32_t i = 0;
    for (auto _ : state) {
        InputTape::Frame frame = InputTape::Capture();
        frame.mouse = {static_cast<float>(i * 7 % 1280), static_cast<float>(i * 3 % 800)};
        frame.seconds = 0.0166 + static_cast<double>(i % 13) * 1e-5;
        if (i / 15 % 2) frame.keys.set(65 + i / 30 % 26);
        writer.Add(frame);
        ++i;
    }
    state.counters["bytes_per_frame"] =
        benchmark::Counter(static_cast<double>(writer.FrameBytes()) / static_cast<double>(writer.Frames()));
}
BENCHMARK(RecordFrame);

}  // namespace

BENCHMARK_MAIN();
