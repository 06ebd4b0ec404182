// World::Buffers::Draw's CPU work per Model: for every slot, four pointer
// reads through hash-map lookups into the Model's variables, four copies into
// the mapped arrays, then one draw submission. The renderer is the no-work
// stand-in, so only the host's side is timed. Beside it, the floor: the same
// bytes copied from contiguous arrays.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "World.h"
#include "bench_scene.h"
#include "r3d_null.h"

namespace {

// One scene of `count` Models, built once and kept while the benchmark runs
// its repetitions at that size.
void UseScene(int count) {
    static int built = -1;
    if (built == count) return;
    BenchScene::Reset();
    BenchScene::AddModelGrid("cubes", "cube.obj", BenchScene::Grid{count, 100, 1.5f});
    built = count;
}

void Draw(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    UseScene(count);
    int drawn = R3DNull::DrawnInstances();
    for (auto _ : state) {
        World::Buffers::Draw();
        benchmark::ClobberMemory();
    }
    // Every Model must have gone to the draw, once per frame.
    if ((R3DNull::DrawnInstances() - drawn) != count * static_cast<int>(state.iterations()))
        state.SkipWithError("the draw did not receive every Model");
    // Element 0 holds the first slot's position, read through its pointer.
    int index = World::Buffers::Names["cubes"];
    const Vector3* first = R3DNull::Positions(World::Buffers::Buffers[index]);
    const Vector3* expected = World::Buffers::Positions[index].begin()->second;
    if (first == nullptr || std::memcmp(first, expected, sizeof(Vector3)) != 0)
        state.SkipWithError("the mapped arrays do not hold the Models' values");
    state.counters["models"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}

// Where the update's time goes, in two steps towards it on the same scene:
// walking one slot map and reading one value through each pointer, then the
// same walk with the other three maps' lookups (their pointers not read).
void WalkSlots(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    UseScene(count);
    int index = World::Buffers::Names["cubes"];
    for (auto _ : state) {
        float sum = 0.0f;
        for (const auto& [slot, position] : World::Buffers::Positions[index]) sum += position->x;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["models"] = count;
}

void WalkAndLookUp(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    UseScene(count);
    int index = World::Buffers::Names["cubes"];
    auto& rotations = World::Buffers::Rotations[index];
    auto& scales = World::Buffers::Scales[index];
    auto& colors = World::Buffers::Colors[index];
    for (auto _ : state) {
        float sum = 0.0f;
        for (const auto& [slot, position] : World::Buffers::Positions[index]) {
            sum += position->x;
            benchmark::DoNotOptimize(rotations[slot]);
            benchmark::DoNotOptimize(scales[slot]);
            benchmark::DoNotOptimize(colors[slot]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["models"] = count;
}

// The floor: 44 bytes a Model (position, rotation, scale, colour) copied
// from four contiguous arrays into four others.
void CopyFloor(benchmark::State& state) {
    auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Vector3> positions(count, Vector3{1, 2, 3}), positions_out(count);
    std::vector<Quaternion> rotations(count, Quaternion{0, 0, 0, 1}), rotations_out(count);
    std::vector<Vector3> scales(count, Vector3{1, 1, 1}), scales_out(count);
    std::vector<Color> colors(count, Color{255, 255, 255, 255}), colors_out(count);
    for (auto _ : state) {
        std::memcpy(positions_out.data(), positions.data(), count * sizeof(Vector3));
        std::memcpy(rotations_out.data(), rotations.data(), count * sizeof(Quaternion));
        std::memcpy(scales_out.data(), scales.data(), count * sizeof(Vector3));
        std::memcpy(colors_out.data(), colors.data(), count * sizeof(Color));
        benchmark::ClobberMemory();
    }
    state.counters["models"] = static_cast<double>(count);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}

}  // namespace

// Grouped by size, so each scene is built once, on a heap in the same state
// for every benchmark that reads it.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int count : {1000, 10000, 100000}) {
        benchmark::RegisterBenchmark("Draw", Draw)->Arg(count)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("WalkSlots", WalkSlots)->Arg(count)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("WalkAndLookUp", WalkAndLookUp)->Arg(count)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("CopyFloor", CopyFloor)->Arg(count)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
