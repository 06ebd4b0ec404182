// 10,000 Models drawn from one model buffer, all moving every frame: a
// 100 x 100 field of cubes with a wave running out from its centre. The
// host draws the whole buffer with one instanced call; each frame the module
// moves every cube through its own "CFrame" variable.
//
// Moving a Model by its wrapper costs two bridge calls ("Instance.Get" for
// the frame's handle, then "CFrame.MoveTo"). Here each cube's handle is
// fetched once, in init, and "CFrame.MoveTo" is called by name with it: one
// call per cube and frame. A handle stays valid while its instance lives.
#include <cmath>
#include <vector>

#include "Game.h"

namespace {

constexpr int Side = 100;  // cubes per row and per column
constexpr float Spacing = 1.25f;

struct Cube {
    std::any* frame;  // the Model's "CFrame" variable
    float x, z;       // place in the field
    float distance;   // from the field's centre
};

std::vector<Cube> Cubes;
float Time = 0.0f;

float Height(const Cube& cube, float t) {
    return 1.6f * std::sin(0.45f * cube.distance - 2.5f * t) * std::exp(-0.01f * cube.distance);
}

}  // namespace

GAME_EXPORT void init() {
    Game::LoadModel("cube", "cube.obj", Side * Side);
    Cubes.reserve(Side * Side);
    for (int row = 0; row < Side; ++row)
        for (int column = 0; column < Side; ++column) {
            const float x = (static_cast<float>(column) - (Side - 1) / 2.0f) * Spacing;
            const float z = (static_cast<float>(row) - (Side - 1) / 2.0f) * Spacing;
            Game::Model cube("cube");
            cube.SetScale({1.0f, 1.0f, 1.0f});
            // Hue by place: red to the left, blue to the right, green far off.
            cube.SetColor(Game::PackColor(60 + 190 * column / Side, 80 + 150 * row / Side,
                                          250 - 190 * column / Side));
            Cubes.push_back({cube.Get("CFrame"), x, z, std::sqrt(x * x + z * z)});
            cube.MoveTo({x, Height(Cubes.back(), 0.0f), z});
        }

    Game::Light sun("Global");
    sun.SetDirection({-0.4f, -1.0f, 0.3f});
    sun.SetEnergy(2.5f);
    sun.SetState(true);

    Game::SetCameraPosition({0.0f, 45.0f, -85.0f});
    Game::SetCameraLookDirection({0.0f, -0.55f, 1.0f});
    Game::SetCameraFOV(55.0f);
}

GAME_EXPORT void tick() {
    Time += Game::DeltaTime();
    for (const Cube& cube : Cubes)
        Game::Bridge::Func("CFrame.MoveTo", {cube.frame, std::vector<float>{cube.x, Height(cube, Time), cube.z}});
}
