// Built-in shapes, emission and shadow casting, with no model file at all:
// the six shapes in a row on a floor that is itself a flattened plane; an
// orb above them glowing orange, its strength pulsing; and two cubes
// floating over the floor in front, the left one casting its shadow and the
// right one set not to, so the floor under it stays lit. The camera drifts
// a little from side to side.
#include <cmath>
#include <string>
#include <vector>

#include "Game.h"

namespace {

float Clock = 0.0f;
const int Orange = Game::PackColor(255, 140, 20);
Game::Model Orb(0);  // made in init

}  // namespace

GAME_EXPORT void init() {
    Game::LoadModel("floor", "shape:plane", 1);
    Game::Model floor("floor");
    floor.SetScale({24, 1, 24});
    floor.SetColor(Game::PackColor(200, 200, 195));

    // One buffer per shape, each loaded by its built-in name.
    const char* shapes[] = {"cube", "sphere", "plane", "cylinder", "capsule", "cone"};
    const int colors[] = {Game::PackColor(220, 60, 50), Game::PackColor(240, 200, 60), Game::PackColor(70, 170, 90),
                          Game::PackColor(60, 120, 220), Game::PackColor(160, 80, 200), Game::PackColor(230, 120, 40)};
    for (int i = 0; i < 6; ++i) {
        const std::string name = shapes[i];
        Game::LoadModel(name, "shape:" + name, 4);
        Game::Model shape(name);
        shape.SetScale({1.2f, 1.2f, 1.2f});
        shape.MoveTo({-6.0f + 2.4f * static_cast<float>(i), name == "plane" ? 0.02f : 0.6f, 0.0f});
        shape.SetColor(colors[i]);
    }

    Orb = Game::Model("sphere");
    Orb.SetScale({0.9f, 0.9f, 0.9f});
    Orb.MoveTo({0.0f, 3.2f, -1.5f});
    Orb.SetColor(Orange);
    Orb.SetCastShadow(false);  // something that glows throws no shadow of itself

    // Two cubes over the floor: the left casts, the right does not.
    for (float x : {-3.0f, 3.0f}) {
        Game::Model marker("cube");
        marker.SetScale({1.0f, 1.0f, 1.0f});
        marker.MoveTo({x, 1.4f, 5.5f});
        marker.SetColor(Game::PackColor(235, 235, 235));
        marker.SetCastShadow(x < 0.0f);
    }

    Game::Light sun("Global");
    sun.SetDirection({0.15f, -1.0f, 0.25f});
    sun.SetEnergy(2.5f);
    sun.EnableShadow();
    sun.SetState(true);
}

GAME_EXPORT void tick() {
    Clock += Game::DeltaTime();
    Orb.SetEmission(Orange, 1.5f + std::sin(Clock * 3.0f));

    const std::vector<float> eye = {3.0f * std::sin(Clock * 0.3f), 7.0f, 14.0f};
    Game::SetCameraPosition(eye);
    Game::SetCameraLookDirection({-eye[0], -6.0f, -14.0f});
}
