// Names, parents, children and destroy. Five rows ("row0".."row4", frames
// under one "shelves" frame) hold six boxes each ("box0".."box5"), each row
// on a board ("board0".."board4", Models under "shelves" too). Parents only
// group instances: a box stands where it was put, whoever its parent.
// Every ten frames the tree changes, and what is left shows on screen:
//   frame 10  row1 is destroyed, and all its boxes with it
//   frame 20  the odd-numbered boxes of row3, found among its children, go
//   frame 30  row4's box0 moves to row0: new parent, new name, new place
//   frame 40  every box whose parent is named "row2" turns a little, and
//             keeps turning
#include <string>

#include "Game.h"

namespace {

constexpr int Rows = 5;
constexpr int Boxes = 6;
const int RowColors[Rows] = {Game::PackColor(230, 70, 60), Game::PackColor(240, 180, 40),
                             Game::PackColor(80, 190, 90), Game::PackColor(70, 140, 230),
                             Game::PackColor(170, 90, 210)};

int Frame = 0;
bool Turning = false;

std::vector<float> Place(int row, int box) {
    // +x is on the camera's left: box0 stands on the right.
    return {3.75f - 1.5f * static_cast<float>(box), 0.6f + 1.4f * static_cast<float>(row), 0.0f};
}

Game::CFrame Row(const std::string& name) {
    return Game::Root.GetChild<Game::CFrame>("shelves").GetChild<Game::CFrame>(name);
}

}  // namespace

GAME_EXPORT void init() {
    Game::LoadModel("cube", "cube.obj", 64);

    Game::Model floor("cube");
    floor.SetName("floor");
    floor.SetScale({30.0f, 0.2f, 30.0f});
    floor.MoveTo({0.0f, -0.1f, 0.0f});
    floor.SetColor(Game::PackColor(150, 150, 145));

    Game::CFrame shelves;
    shelves.SetName("shelves");
    for (int row = 0; row < Rows; ++row) {
        Game::Model board("cube");
        board.SetName("board" + std::to_string(row));
        board.SetParent(shelves);
        board.SetScale({11.6f, 0.1f, 1.4f});
        board.SetColor(Game::PackColor(120, 96, 70));
        board.MoveTo({-1.5f, 0.05f + 1.4f * static_cast<float>(row), 0.0f});

        Game::CFrame frame;
        frame.SetName("row" + std::to_string(row));
        frame.SetParent(shelves);
        for (int box = 0; box < Boxes; ++box) {
            Game::Model cube("cube");
            cube.SetName("box" + std::to_string(box));
            cube.SetParent(frame);
            cube.SetScale({1.0f, 1.0f, 1.0f});
            cube.SetColor(RowColors[row]);
            cube.MoveTo(Place(row, box));
        }
    }

    Game::Light sun("Global");
    sun.SetDirection({-0.3f, -1.0f, 0.8f});
    sun.SetEnergy(2.5f);
    sun.EnableShadow();
    sun.SetState(true);

    Game::SetCameraPosition({-0.75f, 5.5f, -11.0f});
    Game::SetCameraLookDirection({0.0f, -0.22f, 1.0f});
}

GAME_EXPORT void tick() {
    ++Frame;
    if (Frame == 10) Row("row1").Destroy();

    if (Frame == 20) {
        Game::CFrame row3 = Row("row3");
        for (const auto& [name, id] : row3.GetChildren())
            if ((name.back() - '0') % 2 == 1) Game::Model(id).Destroy();
    }

    if (Frame == 30) {
        Game::Model moved = Row("row4").GetChild<Game::Model>("box0");
        Game::CFrame row0 = Row("row0");
        // Renamed first: a parent lists its children by name, and row0's
        // own box0 would lose its place to a second "box0".
        moved.SetName("box" + std::to_string(row0.GetChildren().size()));
        moved.SetParent(row0);
        moved.MoveTo(Place(0, Boxes));
        moved.SetColor(row0.GetChild<Game::Model>("box0").GetColor());
    }

    if (Frame == 40) Turning = true;
    if (Turning) {
        // Walk the rows (the frames among the shelves' children, not the
        // boards) and pick the boxes by their parent's name.
        for (const auto& [name, id] : Game::Root.GetChild<Game::CFrame>("shelves").GetChildren()) {
            if (Game::Instance(id).Type() != "CFrame") continue;
            for (const auto& [box_name, box_id] : Game::CFrame(id).GetChildren()) {
                Game::Model box(box_id);
                if (box.GetParent().GetName() == "row2") box.RotateBy({0.0f, 0.05f, 0.0f});
            }
        }
    }
}
