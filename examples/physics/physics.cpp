// Bodies: boxes rain onto a floor and pile up on a tower of ten stacked in
// init. The box under the mouse glows (PickAt every tick); a left click
// throws it away from the camera and up (ApplyImpulse). Landings are
// counted from the contacts that began with the floor. Every box is a
// built-in cube made dynamic; the floor stays static, as every Model is
// until told otherwise.
#include <cmath>
#include <string>
#include <vector>

#include "Game.h"

namespace {

constexpr int MaxBoxes = 150;
const int Orange = Game::PackColor(235, 130, 40);
const int Colors[] = {Game::PackColor(70, 130, 220), Game::PackColor(80, 190, 110), Game::PackColor(220, 80, 80),
                      Game::PackColor(230, 200, 70)};

Game::Model Floor(0);
std::vector<Game::Model> Rain;  // oldest first, reused once MaxBoxes fell
int Landings = 0;
int Hovered = 0;
float UntilNext = 0.0f;

Game::Model NewBox(std::vector<float> at, int color) {
    Game::Model box("box");
    box.SetScale({1, 1, 1});
    box.SetColor(color);
    box.MoveTo(at);
    box.MakeDynamic(1.0f);
    return box;
}

// A box from above the tower, a little to one side, turned at random.
void Drop() {
    std::vector<float> at = {Game::RandomFloat() * 6 - 3, 14, Game::RandomFloat() * 6 - 3};
    std::vector<float> turn = {Game::RandomFloat() * 3, Game::RandomFloat() * 3, 0};
    if (static_cast<int>(Rain.size()) < MaxBoxes) {
        Rain.push_back(NewBox(at, Colors[Rain.size() % 4]));
    } else {
        // The oldest box goes back up: the pile stays the size it is.
        Game::Model box = Rain.front();
        Rain.erase(Rain.begin());
        box.MoveTo(at);
        box.SetVelocity({0, 0, 0});
        box.SetAngularVelocity({0, 0, 0});
        Rain.push_back(box);
    }
    Rain.back().RotateTo(turn);
}

}  // namespace

GAME_EXPORT void init() {
    Game::SetRandomSeed(28);
    Game::LoadModel("floor", "shape:plane", 1);
    Floor = Game::Model("floor");
    Floor.SetScale({40, 1, 40});
    Floor.SetColor(Game::PackColor(190, 190, 185));

    Game::LoadModel("box", "shape:cube", MaxBoxes + 16);
    for (int i = 0; i < 10; ++i) NewBox({0, 0.5f + static_cast<float>(i), 0}, Orange);

    Game::Light sun("Global");
    sun.SetDirection({-0.3f, -1.0f, -0.45f});
    sun.SetEnergy(2.5f);
    sun.EnableShadow();
    sun.SetState(true);
    Game::SetCameraPosition({7, 8, 17});
    Game::SetCameraLookDirection({-7, -4, -17});
}

GAME_EXPORT void tick() {
    UntilNext -= Game::DeltaTime();
    if (UntilNext <= 0.0f) {
        UntilNext += 0.3f;
        Drop();
    }

    // The box under the mouse glows; a click throws it.
    if (Hovered != 0) Game::Model(Hovered).SetEmission(0, 0.0f);
    Game::RayHit hit = Game::PickAt(Game::GetMousePosition());
    Hovered = hit && hit.instance != Floor.id ? hit.instance : 0;
    if (Hovered != 0) {
        Game::Model box(Hovered);
        box.SetEmission(Game::PackColor(255, 255, 255), 0.6f);
        if (Game::IsMouseButtonPressed(Game::MouseButton::Left)) box.ApplyImpulse({0, 7, -9});
    }

    for (Game::Contact contact : Game::ContactsBegun())
        if (contact.a == Floor.id || contact.b == Floor.id) ++Landings;

    Game::DrawText("Boxes landed on the floor: " + std::to_string(Landings), {16, 744}, 24, -1);
    Game::DrawText("Point at a box and click to throw it", {16, 772}, 20, Game::PackColor(220, 220, 220));
}
