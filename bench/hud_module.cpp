// The sample game with a HUD on top, for frame_hud: the sample's own source,
// its tick renamed, so the HUD rides on exactly the sample's frame. While the
// environment holds VOSTREL_BENCH_HUD, every tick also draws 200 strings of
// 20 characters and 1,000 rectangles through the client API; frame_hud sets
// and clears it between runs, so both kinds of frame run in one process.
#include <cstdlib>
#include <string>

#include "Game.h"

// The sample's tick under another name, wrapped by the one below.
#define tick sample_tick
#include "game.cpp"
#undef tick

namespace {

void DrawHud() {
    static int frame = 0;
    ++frame;
    const int white = Game::PackColor(255, 255, 255, 220);
    // 1,000 small rectangles: a 40 x 25 grid of cells, a bar's worth each.
    for (int i = 0; i < 1000; ++i)
        Game::DrawRectangle({20.0f + static_cast<float>(i % 40) * 30.0f, 20.0f + static_cast<float>(i / 40) * 30.0f,
                             24.0f, 6.0f},
                            Game::PackColor(40, 200, 90, 160));
    // 200 strings of 20 characters, their numbers changing every frame as a
    // score's would (the glyphs are cached; the quads are built anew).
    for (int i = 0; i < 200; ++i) {
        std::string text = "Item " + std::to_string(100 + i) + " count " + std::to_string(10000 + (frame + i) % 90000);
        text.resize(20, ' ');
        Game::DrawText(text, {20.0f + static_cast<float>(i % 5) * 250.0f, 30.0f + static_cast<float>(i / 5) * 19.0f},
                       14.0f, white);
    }
}

}  // namespace

GAME_EXPORT void tick() {
    sample_tick();
    if (std::getenv("VOSTREL_BENCH_HUD") != nullptr) DrawHud();
}
