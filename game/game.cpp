// The sample game: a free-look viewer. One model at the origin, one
// shadow-casting point light, and a camera riding the "player" frame that the
// mouse turns.
#include "Game.h"

namespace {

// Found afresh by name each time: init's handles are gone by now.
Game::CFrame Player() { return Game::Root.GetChild<Game::CFrame>("player"); }

}  // namespace

GAME_EXPORT void init() {
    Game::LoadModel("base", "base.fbx", 256);

    Game::Model base("base");
    base.SetName("base");
    base.SetScale({1.0f, 1.0f, 1.0f});
    base.MoveTo({0.0f, 0.0f, 0.0f});
    base.SetColor(-1);  // 0xFFFFFFFF, opaque white

    Game::Light light("Point");
    light.SetName("light");
    light.SetDirection({-1.0f, -1.0f, -1.0f});
    light.SetState(true);
    light.SetRange(4096.0f);
    light.EnableShadow();
    light.SetPosition({-5.0f, 2.0f, -5.0f});
    light.SetEnergy(8.0f);
    light.SetColor(-8705);  // 0xFFFFDDFF: a warm white
    light.SetSoftness(20.0f);
    light.SetShadowUpdateMode("Manual");

    Game::CFrame player;
    player.SetName("player");
    player.MoveTo({-2.0f, 1.75f, -6.0f});

    Game::DisableCursor();
    Game::HideCursor();
    Game::SetMousePosition({500.0f, 500.0f});
}

// Runs after the frame is drawn: what it changes shows in the next frame.
// The position must reach the camera before the look direction, which the
// host adds to the camera's current position.
GAME_EXPORT void tick() {
    // View angles in radians; plain sums of mouse travel, never clamped or
    // wrapped, so looking far down tips the view over.
    static float Pitch = 0.0f;
    static float Yaw = 0.0f;

    Game::SetCameraPosition(Player().Position());
    Game::SetCameraLookDirection(Player().LookVector());
    Game::SetCameraUpDirection(Player().UpVector());

    // 100 px of travel turn the view by one radian. Moving right (dx > 0)
    // turns right, which is a smaller yaw since the right hand is -x.
    std::vector<float> delta = Game::GetMouseDelta();
    Pitch = Pitch + delta[1] / 100.0f;
    Yaw = Yaw - delta[0] / 100.0f;

    Player().RotateTo({Pitch, Yaw, 0.0f});

    // Back onto a fixed anchor in window pixels, not the window's centre.
    Game::SetMousePosition({500.0f, 500.0f});
}
