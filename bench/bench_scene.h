// Building benchmark scenes the way a game does: every entry registered into
// the module endpoint's tables, every object made through bridge calls.
#pragma once

#include <any>
#include <string>
#include <vector>

namespace BenchScene {

// Empties the registry and the buffer tables, registers every entry again
// and leaves "Null" and "Root" in place.
void Reset();

std::any Op(const std::string& name, std::vector<std::any> params);
void Func(const std::string& name, std::vector<std::any> params);

// Where the Models of a grid stand: `columns` along x and as many rows along
// z as `count` needs, `spacing` apart, centred on the origin; each stands on
// one of `levels` heights half a unit apart, in a pattern that lets the
// taller ones shade their neighbours.
struct Grid {
    int count;
    int columns;
    float spacing;
    int levels = 1;

    int Rows() const { return (count + columns - 1) / columns; }
    std::vector<float> Position(int i) const;
};

// A model buffer `buffer` of capacity `grid.count` holding that many Models,
// white, unit scale, placed as `grid` says. The file path goes to the
// renderer as it is.
void AddModelGrid(const std::string& buffer, const std::string& path, const Grid& grid);

// A "CFrame" instance named `name` under Root at `position`; its id.
int AddFrame(const std::string& name, std::vector<float> position);

}  // namespace BenchScene
