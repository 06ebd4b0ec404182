// The collision world's costs, each beside its floor (the same work done
// the cheapest way):
//  - 1,000 rays a frame against the real game's scene (a ring of 512 cubes,
//    4 pillars and the sample's model), through the bridge; floor: the same
//    rays cast in the collision world directly;
//  - one pick among 100,000 Models through the bridge; floor: the same ray
//    cast directly;
//  - 10,000 Models moved by the module a frame with the world in step (the
//    moves, then the next query's sync); floor: the same moves with no world
//    built (what they cost a module that never asks);
//  - one simulation step of 1,000 dynamic boxes falling onto a floor and
//    piling up, averaged over their first five seconds; floor: the same
//    boxes and floor in a bare Bullet world (primitive box and plane shapes).
// What a run counted goes in its label, not a counter: the CSV output the
// benchmark command reads takes only counters that every run has.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SceneCollisions.h"
#include "World.h"
#include "bench_scene.h"
#include "cube_mesh.h"

namespace {

using Floats = std::vector<float>;

// A fresh scene with the entries beside the 95 too, as the client API's
// modules have them.
void Reset() {
    BenchScene::Reset();
    World::RegisterExtraEntries();
}

std::any* FrameOf(int id) {
    return std::any_cast<std::any*>(BenchScene::Op("Instance.Get", {id, std::string("CFrame")}));
}

int NewModel(const std::string& buffer, Floats position, Floats scale) {
    int id = std::any_cast<int>(BenchScene::Op("Instance.New", {std::string("Model"), buffer}));
    BenchScene::Func("Model.SetScale", {id, scale});
    BenchScene::Func("CFrame.MoveTo", {FrameOf(id), position});
    return id;
}

std::string CubeFile() {
    static const std::string path = [] {
        std::string file = "/tmp/vostrel-bench-cube.obj";
        CubeMesh::WriteObj(file);
        return file;
    }();
    return path;
}

// The real game's scene (bench/frame_game.cpp) as it stands in a frame.
void RealGameScene() {
    Reset();
    BenchScene::Func("LoadModel", {std::string("ring"), CubeFile(), 512});
    for (int i = 0; i < 512; ++i) {
        float a = 6.2831853f * float(i) / 512;
        NewModel("ring", {8.5f * std::cos(a), 1.0f + 0.3f * std::sin(5 * a), 8.5f * std::sin(a)}, {0.45f, 0.45f, 0.45f});
    }
    BenchScene::Func("LoadModel", {std::string("pillar"), CubeFile(), 4});
    for (int k = 0; k < 4; ++k)
        NewModel("pillar", {(k & 1) ? 6.0f : -6.0f, 2.5f, (k & 2) ? 6.0f : -6.0f}, {1, 5, 1});
    BenchScene::Func("LoadModel", {std::string("base"), std::string(VOSTREL_BENCH_ASSETS "/base.fbx"), 4});
    NewModel("base", {0, 0, 0}, {1, 1, 1});
}

// 1,000 rays from a circle around the scene's middle, outwards and a little
// down: most meet a cube, a pillar or the model.
struct Rays {
    std::vector<Floats> origins, directions;
    Rays() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < 1000; ++i) {
            float a = 6.2831853f * unit(random);
            origins.push_back({2 * std::cos(a), 1.0f + unit(random), 2 * std::sin(a)});
            directions.push_back({std::cos(a + unit(random) - 0.5f), -0.2f * unit(random), std::sin(a + unit(random) - 0.5f)});
        }
    }
};

void RaysThroughTheBridge(benchmark::State& state) {
    RealGameScene();
    Rays rays;
    const std::vector<int> none;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (std::size_t i = 0; i < rays.origins.size(); ++i) {
            auto hit = std::any_cast<std::vector<double>>(
                BenchScene::Op("Physics.Raycast", {rays.origins[i], rays.directions[i], 50.0f, none, true}));
            hits += !hit.empty();
        }
    }
    if (hits < 500) state.SkipWithError("most rays should meet something");
    state.SetLabel("hits=" + std::to_string(hits));
}
BENCHMARK(RaysThroughTheBridge)->Unit(benchmark::kMicrosecond);

void RaysDirect(benchmark::State& state) {
    RealGameScene();
    Rays rays;
    Physics::CollisionWorld& world = SceneCollisions::World();
    const std::unordered_set<int> none;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (std::size_t i = 0; i < rays.origins.size(); ++i) {
            const Floats& o = rays.origins[i];
            const Floats& d = rays.directions[i];
            hits += world.Raycast({o[0], o[1], o[2]}, {d[0], d[1], d[2]}, 50.0f, none).has_value();
        }
    }
    if (hits < 500) state.SkipWithError("most rays should meet something");
    state.SetLabel("hits=" + std::to_string(hits));
}
BENCHMARK(RaysDirect)->Unit(benchmark::kMicrosecond);

// 100,000 cubes on a grid 1.5 apart; the camera looks down on them.
void CrowdScene() {
    static bool built = false;
    if (built) return;
    Reset();
    BenchScene::AddModelGrid("crowd", CubeFile(), BenchScene::Grid{100000, 316, 1.5f, 3});
    BenchScene::Func("SetCameraPosition", {Floats{10, 60, 80}});
    BenchScene::Func("SetCameraLookDirection", {Floats{0, -0.6f, -1}});
    BenchScene::Func("SetCameraUpDirection", {Floats{0, 1, 0}});
    BenchScene::Func("SetCameraFOV", {60.0f});
    // The world built and its first query made (which balances the
    // broadphase's tree): FirstQueryAmongAHundredThousand times that.
    SceneCollisions::World().Raycast({0, 100, 0}, {0, -1, 0}, 1, {});
    built = true;
}

void PickAmongAHundredThousand(benchmark::State& state) {
    CrowdScene();
    const std::vector<int> none;
    std::size_t hit = 0;
    for (auto _ : state) {
        auto found = std::any_cast<std::vector<double>>(BenchScene::Op("Physics.Pick", {Floats{640, 400}, 1000.0f, none, true}));
        hit = found.size();
    }
    if (hit != 8) state.SkipWithError("the pick should meet a cube");
}
BENCHMARK(PickAmongAHundredThousand)->Unit(benchmark::kMicrosecond);

void RayAmongAHundredThousandDirect(benchmark::State& state) {
    CrowdScene();
    Physics::CollisionWorld& world = SceneCollisions::World();
    const std::unordered_set<int> none;
    bool hit = false;
    for (auto _ : state) hit = world.Raycast({10, 60, 80}, {0, -0.6f, -1}, 1000.0f, none).has_value();
    if (!hit) state.SkipWithError("the ray should meet a cube");
}
BENCHMARK(RayAmongAHundredThousandDirect)->Unit(benchmark::kMicrosecond);

// What the first query in a scene of 100,000 Models costs once: the world
// built from the scene and its tree balanced.
void FirstQueryAmongAHundredThousand(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        BenchScene::AddModelGrid("crowd", CubeFile(), BenchScene::Grid{100000, 316, 1.5f, 3});
        state.ResumeTiming();
        auto found = std::any_cast<std::vector<double>>(
            BenchScene::Op("Physics.Raycast", {Floats{0.75f, 100, 0}, Floats{0, -1, 0}, 200.0f, std::vector<int>{}, true}));
        if (found.size() != 8) state.SkipWithError("the ray should meet a cube");
    }
}
BENCHMARK(FirstQueryAmongAHundredThousand)->Unit(benchmark::kMillisecond)->Iterations(1);

// 10,000 cubes, each moved a little every frame; with the world built, one
// query after the moves brings it in step.
void Moves(benchmark::State& state, bool world) {
    Reset();
    BenchScene::Func("LoadModel", {std::string("movers"), CubeFile(), 10000});
    std::vector<std::any*> frames;
    for (int i = 0; i < 10000; ++i) frames.push_back(FrameOf(NewModel("movers", {float(i % 100), 0, float(i / 100)}, {1, 1, 1})));
    if (world) SceneCollisions::World();
    const std::vector<int> none;
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        for (int i = 0; i < 10000; ++i)
            BenchScene::Func("CFrame.MoveTo", {frames[i], Floats{float(i % 100), std::sin(t + float(i)), float(i / 100)}});
        if (world) BenchScene::Op("Physics.OverlapSphere", {Floats{-50, -50, -50}, 0.5f});
    }
    state.SetLabel("models=10k");
}
void MovesKeptInStep(benchmark::State& state) { Moves(state, true); }
void MovesWithoutAWorld(benchmark::State& state) { Moves(state, false); }
BENCHMARK(MovesKeptInStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(MovesWithoutAWorld)->Unit(benchmark::kMicrosecond);

constexpr int PileBoxes = 1000;
constexpr int PileSteps = 300;  // five seconds

Floats PilePosition(int i) {
    return {1.1f * float(i % 10) - 5, 2.0f + 1.1f * float(i / 100), 1.1f * float((i / 10) % 10) - 5};
}

// Time per step over the boxes' first five seconds: falling, landing,
// piling, settling.
void PileOfBoxes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        BenchScene::Func("LoadModel", {std::string("floor"), std::string("shape:plane"), 1});
        NewModel("floor", {0, 0, 0}, {60, 1, 60});
        BenchScene::Func("LoadModel", {std::string("boxes"), std::string("shape:cube"), PileBoxes});
        std::vector<int> boxes;
        for (int i = 0; i < PileBoxes; ++i) {
            boxes.push_back(NewModel("boxes", PilePosition(i), {1, 1, 1}));
            BenchScene::Func("Body.SetDynamic", {boxes.back(), 1.0f});
        }
        state.ResumeTiming();
        for (int s = 0; s < PileSteps; ++s) SceneCollisions::Step(1.0f / 60);
        state.PauseTiming();
        auto top = std::any_cast<Floats>(BenchScene::Op("CFrame.Position", {FrameOf(boxes.back())}));
        if (!(top[1] > 0.4f && top[1] < 13)) state.SkipWithError("the pile is not where it should be");
        state.ResumeTiming();
    }
    state.SetLabel("steps=" + std::to_string(PileSteps));
}
BENCHMARK(PileOfBoxes)->Unit(benchmark::kMillisecond)->Iterations(3);

void PileOfBoxesBareBullet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        btDefaultCollisionConfiguration configuration;
        configuration.setConvexConvexMultipointIterations();
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
        world.setGravity({0, -9.81f, 0});
        btStaticPlaneShape plane({0, 1, 0}, 0);
        btCollisionObject ground;
        ground.setCollisionShape(&plane);
        world.addCollisionObject(&ground);
        btBoxShape box({0.5f, 0.5f, 0.5f});
        btVector3 inertia;
        box.calculateLocalInertia(1, inertia);
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (int i = 0; i < PileBoxes; ++i) {
            Floats p = PilePosition(i);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box, inertia);
            info.m_startWorldTransform.setOrigin({p[0], p[1], p[2]});
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
        }
        state.ResumeTiming();
        for (int s = 0; s < PileSteps; ++s) world.stepSimulation(1.0f / 60, 8, 1.0f / 60);
        state.PauseTiming();
        for (auto& body : bodies) world.removeRigidBody(body.get());
        world.removeCollisionObject(&ground);
        state.ResumeTiming();
    }
    state.SetLabel("steps=" + std::to_string(PileSteps));
}
BENCHMARK(PileOfBoxesBareBullet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
