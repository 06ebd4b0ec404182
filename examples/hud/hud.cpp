// A HUD over the scene, all of it drawn in tick: a score that counts up in
// the top left corner, a health bar that drains and refills under it, a
// crate icon with a count in the top right corner (right-aligned with
// MeasureText), and a message centred on the screen. The FPS counter moves
// to the bottom right corner. The scene behind is the courtyard, turning.
// Keys: Space hides or shows the message.
#include <cmath>
#include <string>
#include <vector>

#include "Game.h"

namespace {

const int White = Game::PackColor(255, 255, 255);
const int Shade = Game::PackColor(0, 0, 0, 140);  // translucent black behind text
const int Gold = Game::PackColor(255, 205, 60);

float Clock = 0.0f;
bool MessageShown = true;

// Text with its box shaded behind it, `pad` pixels larger on each side.
void Label(const std::string& text, std::vector<float> at, float size, int color, float pad = 8.0f) {
    std::vector<float> box = Game::MeasureText(text, size);
    Game::DrawRectangle({at[0] - pad, at[1] - pad, box[0] + 2 * pad, box[1] + 2 * pad}, Shade);
    Game::DrawText(text, at, size, color);
}

}  // namespace

GAME_EXPORT void init() {
    Game::LoadModel("yard", "base.fbx", 1);
    Game::Model yard("yard");
    yard.SetScale({1, 1, 1});
    yard.SetColor(-1);
    Game::Light sun("Global");
    sun.SetDirection({-0.5f, -2.0f, 1.0f});
    sun.SetEnergy(4.0f);
    sun.SetState(true);

    Game::LoadImage("crate", "crate.png");
    Game::SetFPSCounter(true, {1180, 770});
}

GAME_EXPORT void tick() {
    Clock += Game::DeltaTime();
    if (Game::IsKeyPressed(Game::Key::Space)) MessageShown = !MessageShown;

    // The camera circles the yard.
    const float angle = 0.2f * Clock;
    const std::vector<float> eye{9.0f * std::sin(angle), 4.0f, -9.0f * std::cos(angle)};
    Game::SetCameraPosition(eye);
    Game::SetCameraLookDirection({-eye[0], -3.0f, -eye[2]});

    const std::vector<float> screen = Game::ScreenSize();

    // Score, top left.
    Label("Score: " + std::to_string(static_cast<int>(Clock * 100.0f)), {24, 20}, 36, White);

    // Health bar: an outline, and a fill that drains and refills.
    const float health = 0.5f + 0.5f * std::cos(0.7f * Clock);
    Game::DrawRectangle({24, 84, 300 * health, 22}, Game::PackColor(220, 50, 50));
    Game::DrawRectangleLines({20, 80, 308, 30}, 3, White);
    Game::DrawText("Health", {336, 82}, 22, White);

    // Crate icon and count, right-aligned to the screen's edge.
    const std::string count = "x " + std::to_string(3 + static_cast<int>(Clock) % 7);
    const std::vector<float> box = Game::MeasureText(count, 36);
    Game::DrawImage("crate", {screen[0] - box[0] - 24 - 56, 16, 48, 48});
    Game::DrawText(count, {screen[0] - box[0] - 24, 20}, 36, Gold);

    // A message in the middle of the screen, with a line under it.
    if (MessageShown) {
        const std::string message = "Wave 3 — get ready!";
        const std::vector<float> size = Game::MeasureText(message, 56);
        const std::vector<float> at{(screen[0] - size[0]) / 2, (screen[1] - size[1]) / 2};
        Label(message, at, 56, White, 16);
        Game::DrawLine({at[0], at[1] + size[1] + 6}, {at[0] + size[0], at[1] + size[1] + 6}, 4, Gold);
    }
}
