// One round trip through the bridge, in-process: a client API wrapper looks
// its entry up by name, boxes the arguments, the host handler unboxes them,
// does the work and boxes the result, the wrapper unboxes it. Each pair sets
// the wrapper beside the host doing the same work directly, so the
// difference is what the bridge itself costs.
#include <benchmark/benchmark.h>

#include <any>
#include <string>
#include <vector>

#include "CFrame.h"
#include "Game.h"
#include "Instance.h"
#include "bench_scene.h"

namespace {

// The sample game's scene as far as these calls see it: a "player" frame
// under Root.
int Player() {
    static int id = [] {
        BenchScene::Reset();
        return BenchScene::AddFrame("player", {-2.0f, 1.75f, -6.0f});
    }();
    return id;
}

// "Instance.GetChild": one bridge call.
void GetChildBridge(benchmark::State& state) {
    Player();
    for (auto _ : state) {
        Game::CFrame player = Game::Root.GetChild<Game::CFrame>("player");
        benchmark::DoNotOptimize(player.id);
    }
    state.counters["bridge_calls"] = 1;
}

void GetChildDirect(benchmark::State& state) {
    Player();
    for (auto _ : state) {
        int id = Instances[1].GetChild("player");
        benchmark::DoNotOptimize(id);
    }
    state.counters["bridge_calls"] = 0;
}

// "Instance.Get" then "CFrame.Position": two bridge calls.
void PositionBridge(benchmark::State& state) {
    Game::CFrame player(Player());
    for (auto _ : state) {
        std::vector<float> position = player.Position();
        benchmark::DoNotOptimize(position.data());
    }
    state.counters["bridge_calls"] = 2;
}

// The same two lookups (instance, variable) and the read, on the host.
void PositionDirect(benchmark::State& state) {
    int id = Player();
    for (auto _ : state) {
        Vector3 position = std::any_cast<CFrame&>(Instances[id].Variables["Value"]).Position;
        benchmark::DoNotOptimize(position);
    }
    state.counters["bridge_calls"] = 0;
}

// "Instance.Get" then "CFrame.MoveTo" with a float list: two bridge calls,
// one of them with no result.
void MoveToBridge(benchmark::State& state) {
    Game::CFrame player(Player());
    for (auto _ : state) {
        player.MoveTo({-2.0f, 1.75f, -6.0f});
        benchmark::ClobberMemory();
    }
    state.counters["bridge_calls"] = 2;
}

void MoveToDirect(benchmark::State& state) {
    int id = Player();
    for (auto _ : state) {
        std::any_cast<CFrame&>(Instances[id].Variables["Value"]).MoveTo(Vector3{-2.0f, 1.75f, -6.0f});
        benchmark::ClobberMemory();
    }
    state.counters["bridge_calls"] = 0;
}

}  // namespace

BENCHMARK(GetChildBridge);
BENCHMARK(GetChildDirect);
BENCHMARK(PositionBridge);
BENCHMARK(PositionDirect);
BENCHMARK(MoveToBridge);
BENCHMARK(MoveToDirect);

BENCHMARK_MAIN();
