// A model from another format with a texture: crate.gltf (glTF 2.0, written
// with its crate.bin and crate.png by tools/make_example_assets) beside the
// plain cube.obj (OBJ). The renderer reads the texture the glTF names from
// the model's own directory; a Model's colour tints it, multiplying each
// texel.
#include "Game.h"

namespace {

Game::Model Place(const char* buffer, std::vector<float> position, float size, int color) {
    Game::Model model(buffer);
    model.SetScale({size, size, size});
    model.SetColor(color);
    model.MoveTo(std::move(position));
    return model;
}

}  // namespace

GAME_EXPORT void init() {
    Game::LoadModel("crate", "crate.gltf", 8);
    Game::LoadModel("cube", "cube.obj", 1);

    Game::Model ground = Place("cube", {0.0f, -0.1f, 4.0f}, 1.0f, Game::PackColor(120, 128, 120));
    ground.SetScale({30.0f, 0.2f, 30.0f});

    // One big crate that turns, in the middle.
    Game::Model big = Place("crate", {0.0f, 1.25f, 3.0f}, 2.5f, Game::PackColor(255, 255, 255));
    big.SetName("big");
    big.RotateTo({0.0f, 0.5f, 0.0f});

    // A stack to the left, and to the right a pair tinted red and green: the
    // same texture under another colour.
    Place("crate", {3.2f, 0.6f, 3.5f}, 1.2f, Game::PackColor(255, 255, 255)).RotateTo({0.0f, 0.3f, 0.0f});
    Place("crate", {3.3f, 1.8f, 3.5f}, 1.2f, Game::PackColor(255, 255, 255)).RotateTo({0.0f, -0.2f, 0.0f});
    Place("crate", {3.1f, 0.5f, 1.9f}, 1.0f, Game::PackColor(255, 255, 255));
    Place("crate", {-3.2f, 0.6f, 3.0f}, 1.2f, Game::PackColor(255, 120, 110)).RotateTo({0.0f, 0.8f, 0.0f});
    Place("crate", {-3.0f, 0.6f, 1.3f}, 1.2f, Game::PackColor(150, 255, 140)).RotateTo({0.0f, -0.4f, 0.0f});

    Game::Light sun("Global");
    sun.SetDirection({-0.6f, -1.0f, 0.8f});
    sun.SetEnergy(2.0f);
    sun.EnableShadow();
    sun.SetShadowUpdateMode("Continuous");  // the big crate turns
    sun.SetSoftness(4.0f);
    sun.SetState(true);

    Game::Light lamp("Point");
    lamp.SetPosition({1.5f, 3.0f, -1.0f});
    lamp.SetColor(Game::PackColor(255, 200, 150));
    lamp.SetEnergy(6.0f);
    lamp.SetRange(10.0f);
    lamp.SetState(true);

    Game::SetCameraPosition({0.0f, 3.2f, -4.5f});
    Game::SetCameraLookDirection({0.0f, -0.3f, 1.0f});
    Game::SetCameraFOV(65.0f);
}

GAME_EXPORT void tick() {
    // Half a turn every four seconds.
    Game::Root.GetChild<Game::Model>("big").RotateBy({0.0f, 0.785f * Game::DeltaTime(), 0.0f});
}
