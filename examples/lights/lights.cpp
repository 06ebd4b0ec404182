// The three kinds of light, each casting shadows and each redrawing its
// shadow map on its own schedule:
//   "Global" sun     Manual: its map is drawn once, since nothing under it
//                    moves; U asks for one more drawing.
//   "Spot" lamp      Interval: it sweeps to and fro, its map redrawn every
//                    250 ms, so its shadows follow in steps.
//   "Point" light    Continuous: it circles the yard, its map redrawn every
//                    frame.
// Keys 1, 2 and 3 switch the sun, the spot and the point light on and off.
#include <cmath>

#include "Game.h"

namespace {

float Time = 0.0f;

Game::Light Find(const char* name) { return Game::Root.GetChild<Game::Light>(name); }

// Where the point light is at time t: a circle around the yard's centre,
// starting on the side towards the camera.
std::vector<float> Orbit(float t) {
    const float angle = 0.8f * t - 2.2f;
    return {-1.5f + 3.5f * std::cos(angle), 1.6f, 2.5f + 3.5f * std::sin(angle)};
}

// The spot's axis at time t, swinging across the yard from above.
std::vector<float> Sweep(float t) { return {0.55f * std::sin(0.9f * t), -1.0f, 0.45f}; }

}  // namespace

GAME_EXPORT void init() {
    Game::LoadModel("yard", "base.fbx", 1);
    Game::Model yard("yard");
    yard.SetScale({1.0f, 1.0f, 1.0f});
    yard.SetColor(Game::PackColor(255, 255, 255));

    Game::Light sun("Global");
    sun.SetName("sun");
    sun.SetDirection({0.5f, -1.0f, 0.6f});
    sun.SetColor(Game::PackColor(255, 236, 214));
    sun.SetEnergy(0.6f);
    sun.EnableShadow();
    sun.SetShadowUpdateMode("Manual");
    sun.SetSoftness(1.0f);  // one lookup: crisp edges, the cheapest filter
    sun.SetState(true);

    Game::Light spot("Spot");
    spot.SetName("spot");
    spot.SetPosition({-1.5f, 7.0f, -1.0f});
    spot.SetDirection(Sweep(0.0f));
    spot.SetColor(Game::PackColor(255, 150, 60));
    spot.SetEnergy(30.0f);
    spot.SetRange(20.0f);
    spot.SetInnerCutoff(14.0f);
    spot.SetOuterCutoff(24.0f);
    spot.EnableShadow();
    spot.SetShadowUpdateMode("Interval");
    spot.SetShadowUpdateFrequency(250);
    spot.SetSoftness(1.0f);
    spot.SetState(true);

    Game::Light point("Point");
    point.SetName("point");
    point.SetPosition(Orbit(0.0f));
    point.SetColor(Game::PackColor(90, 170, 255));
    point.SetEnergy(14.0f);
    point.SetRange(9.0f);
    point.SetAttenuation(1.5f);
    point.EnableShadow();
    point.SetShadowUpdateMode("Continuous");
    point.SetSoftness(8.0f);
    point.SetState(true);

    // Above and behind the yard, looking down into it.
    Game::SetCameraPosition({-1.5f, 6.0f, -7.0f});
    Game::SetCameraLookDirection({0.0f, -0.55f, 1.0f});
    Game::SetCameraFOV(60.0f);
}

GAME_EXPORT void tick() {
    Time += Game::DeltaTime();
    Find("spot").SetDirection(Sweep(Time));
    Find("point").SetPosition(Orbit(Time));

    if (Game::IsKeyPressed(Game::Key::One)) Find("sun").Toggle();
    if (Game::IsKeyPressed(Game::Key::Two)) Find("spot").Toggle();
    if (Game::IsKeyPressed(Game::Key::Three)) Find("point").Toggle();
    if (Game::IsKeyPressed(Game::Key::U)) Find("sun").UpdateShadow();
}
