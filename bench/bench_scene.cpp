/*
 * Builds scenes by looking entries up by name in the bridge tables and passing them boxed
 * arguments. Reset comes first, since it registers those entries; an unknown name makes at() throw
 * std::out_of_range.
 */
#include "bench_scene.h"

#include "Global.h"
#include "Instance.h"
#include "World.h"
#include "bridge.h"
#include "host_entries.h"
#include "scene_state.h"

namespace BenchScene {

void Reset() {
    ClearSceneState();
    RegisterHostEntries();
}

std::any Op(const std::string& name, std::vector<std::any> params) {
    return bridge_ops.at(name)(std::move(params));
}

void Func(const std::string& name, std::vector<std::any> params) {
    bridge_funcs.at(name)(std::move(params));
}

// Needs `columns` and `levels` of at least 1, as both divide. With count 10, columns 4, spacing
// 1.5 and levels 4 there are 3 rows; i = 6 is column 2, row 1, so x = 0.75, z = 0 and y = 0.5 *
// (11 % 4) = 1.5.
std::vector<float> Grid::Position(int i) const {
    int column = i % columns;
    int row = i / columns;
    float x = spacing * (static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1));
    float z = spacing * (static_cast<float>(row) - 0.5f * static_cast<float>(Rows() - 1));
    float y = 0.5f * static_cast<float>((column * 3 + row * 5) % levels);
    return {x, y, z};
}

void AddModelGrid(const std::string& buffer, const std::string& path, const Grid& grid) {
    Func("LoadModel", {buffer, path, grid.count});
    for (int i = 0; i < grid.count; ++i) {
        // The std::string is spelled out because std::any would store a bare literal as const
        // char*, and any_cast matches exact types.
        int id = std::any_cast<int>(Op("Instance.New", {std::string("Model"), buffer}));
        Func("Model.SetScale", {id, std::vector<float>{1.0f, 1.0f, 1.0f}});
        Func("Model.SetColor", {id, -1});
        auto* frame = std::any_cast<std::any*>(Op("Instance.Get", {id, std::string("CFrame")}));
        Func("CFrame.MoveTo", {frame, grid.Position(i)});
    }
}

int AddFrame(const std::string& name, std::vector<float> position) {
    int id = std::any_cast<int>(Op("Instance.New", {std::string("CFrame")}));
    Func("Instance.SetName", {id, name});
    auto* frame = std::any_cast<std::any*>(Op("Instance.Get", {id, std::string("Value")}));
    Func("CFrame.MoveTo", {frame, std::move(position)});
    return id;
}

}  // namespace BenchScene
