// Keyboard, mouse buttons, wheel and cursor modes, driving one box on a
// floor:
//   W A S D or arrows   move the box while held (IsKeyDown)
//   Space               hop, once per press (IsKeyPressed)
//   1 to 5              paint it, read from the queue of pressed keys
//   left / right button tint it red / blue while held; middle: white again
//   wheel               grow or shrink it
//   C                   capture the cursor (hidden, held in the window, its
//                       travel turning the box) or free it again
//   H                   hide or show the pointer
// The pointer is a crosshair, and the floor brightens while it is over the
// window.
#include <algorithm>
#include <vector>

#include "Game.h"

namespace {

const int Palette[] = {Game::PackColor(240, 240, 240), Game::PackColor(240, 200, 40),
                       Game::PackColor(60, 200, 90), Game::PackColor(240, 120, 30),
                       Game::PackColor(160, 90, 230)};

struct State {
    float x = 0.0f, z = 0.0f;  // on the floor
    float height = 0.0f, rise = 0.0f;  // hop: height above the floor and its speed
    float size = 1.5f;
    float yaw = 0.0f;
    int paint = Palette[1];
    bool captured = false;
} S;

std::vector<Game::Model> Tiles;  // a checkered floor, 8 x 8

Game::Model Find(const char* name) { return Game::Root.GetChild<Game::Model>(name); }

}  // namespace

GAME_EXPORT void init() {
    Game::LoadModel("cube", "cube.obj", 65);
    for (int i = 0; i < 64; ++i) {
        Game::Model tile("cube");
        tile.SetScale({2.0f, 0.2f, 2.0f});
        tile.MoveTo({2.0f * static_cast<float>(i % 8) - 7.0f, -0.1f, 2.0f * static_cast<float>(i / 8) - 7.0f});
        Tiles.push_back(tile);
    }

    Game::Model box("cube");
    box.SetName("box");

    // The box moves, so its shadow is drawn again every frame.
    Game::Light sun("Global");
    sun.SetDirection({-0.5f, -1.0f, 0.7f});
    sun.SetEnergy(2.5f);
    sun.EnableShadow();
    sun.SetShadowUpdateMode("Continuous");
    sun.SetState(true);

    Game::SetCameraPosition({0.0f, 6.0f, -8.5f});
    Game::SetCameraLookDirection({0.0f, -0.7f, 1.0f});
    Game::SetMouseCursor(Game::MouseCursor::Crosshair);
}

GAME_EXPORT void tick() {
    const float dt = Game::DeltaTime();
    using Game::IsKeyDown;
    namespace Key = Game::Key;

    // +x is on the camera's left.
    const float step = 4.0f * dt;
    if (IsKeyDown(Key::A) || IsKeyDown(Key::Left)) S.x += step;
    if (IsKeyDown(Key::D) || IsKeyDown(Key::Right)) S.x -= step;
    if (IsKeyDown(Key::W) || IsKeyDown(Key::Up)) S.z += step;
    if (IsKeyDown(Key::S) || IsKeyDown(Key::Down)) S.z -= step;
    S.x = std::clamp(S.x, -7.0f, 7.0f);
    S.z = std::clamp(S.z, -7.0f, 7.0f);

    if (Game::IsKeyPressed(Key::Space) && S.height == 0.0f) S.rise = 6.0f;
    S.rise -= 15.0f * dt;
    S.height = std::max(0.0f, S.height + S.rise * dt);

    // Every key pressed since the last frame, in order; 0 ends the queue.
    for (int key = Game::GetKeyPressed(); key != Key::Null; key = Game::GetKeyPressed())
        if (key >= Key::One && key <= Key::Five) S.paint = Palette[key - Key::One];

    int color = S.paint;
    if (Game::IsMouseButtonDown(Game::MouseButton::Left)) color = Game::PackColor(230, 40, 40);
    if (Game::IsMouseButtonDown(Game::MouseButton::Right)) color = Game::PackColor(40, 90, 240);
    if (Game::IsMouseButtonPressed(Game::MouseButton::Middle)) S.paint = Palette[0];

    S.size = std::clamp(S.size * (1.0f + 0.1f * Game::GetMouseWheel()[1]), 0.3f, 3.0f);

    if (Game::IsKeyPressed(Key::C)) {
        S.captured = !S.captured;
        if (S.captured) Game::DisableCursor();
        else Game::EnableCursor();
    }
    if (Game::IsKeyPressed(Key::H)) {
        if (Game::IsCursorHidden()) Game::ShowCursor();
        else Game::HideCursor();
    }
    if (S.captured) S.yaw -= Game::GetMouseDelta()[0] / 100.0f;

    Game::Model box = Find("box");
    box.SetScale({S.size, S.size, S.size});
    box.MoveTo({S.x, S.height + S.size / 2.0f, S.z});
    box.RotateTo({0.0f, S.yaw, 0.0f});
    box.SetColor(color);

    const int light = Game::IsCursorOnScreen() ? 40 : 0;
    for (std::size_t i = 0; i < Tiles.size(); ++i) {
        const int shade = ((i % 8 + i / 8) % 2 ? 100 : 150) + light;
        Tiles[i].SetColor(Game::PackColor(shade, shade, shade));
    }
}
