// A game module: the host calls init once, after it has registered its
// entries, and tick once a frame, after the scene is drawn (what tick
// changes shows in the next frame; what it draws over the scene shows in
// this one). Everything goes through Game::.
#include <cmath>
#include <vector>

#include "Game.h"

GAME_EXPORT void init() {
    // A model buffer holding up to 16 copies of the model in base.fbx (found
    // in the asset directory), and one copy of it at the origin.
    Game::LoadModel("scene", "base.fbx", 16);
    Game::Model scene("scene");
    scene.SetName("scene");
    scene.SetScale({1.0f, 1.0f, 1.0f});
    scene.SetColor(-1);  // 0xRRGGBBAA packed: opaque white

    Game::Light sun("Global");
    sun.SetName("sun");
    sun.SetDirection({-0.5f, -2.0f, 1.0f});
    sun.SetEnergy(4.0f);
    sun.SetState(true);
    sun.EnableShadow();
}

GAME_EXPORT void tick() {
    // The camera circles the scene. The angle grows with the frame time, so
    // a run with vostrel-dev --fixed-dt draws the same frames every time.
    static float angle = 0.0f;
    angle += 0.25f * Game::DeltaTime();
    const std::vector<float> eye{9.0f * std::sin(angle), 4.0f, -9.0f * std::cos(angle)};
    Game::SetCameraPosition(eye);  // the position first: the look direction is added to it
    Game::SetCameraLookDirection({-eye[0], -3.0f, -eye[2]});

    // Text over this frame's scene: drawn in tick, at window pixels from the
    // top left corner (under the FPS counter), 32 px high, opaque white.
    Game::DrawText("My game", {10.0f, 40.0f}, 32.0f, Game::PackColor(255, 255, 255));
}
