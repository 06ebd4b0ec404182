// Comparing a frame with a golden picture, as a module's CI does: a pixel
// counts as changed when one of its colour channels differs by more than a
// tolerance, which lets the last bits of shading differ (another processor's
// rasteriser rounds its own way) while any change a person could see shows.
#pragma once

#include <cstdint>
#include <vector>

namespace Dev {

// 8-bit RGBA, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;
};

struct Comparison {
    bool sameSize = false;
    long long changed = 0;  // pixels beyond the tolerance
    int largest = 0;        // the largest difference in any channel, 0 to 255
};

// Alpha is not compared: what a window shows is opaque.
Comparison Compare(const Picture& frame, const Picture& golden, int tolerance);

// A picture of where two pictures of one size differ: the golden picture
// in dim grey, every changed pixel red, brighter the more it changed.
std::vector<std::uint8_t> DifferenceImage(const Picture& frame, const Picture& golden, int tolerance);

}  // namespace Dev
