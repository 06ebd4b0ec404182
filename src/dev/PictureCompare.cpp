/*
 * Compares two pictures pixel by pixel, by the largest difference in red, green or blue. Compare
 * counts the pixels beyond the tolerance and DifferenceImage paints them, both using the same
 * measure, so the red pixels are the counted ones.
 */
#include "PictureCompare.h"

#include <algorithm>
#include <cstdlib>

namespace Dev {
namespace {

// The largest channel difference of pixel `i`.
int Difference(const Picture& a, const Picture& b, std::size_t i) {
    int largest = 0;
    for (std::size_t c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]));
    return largest;
}

std::size_t Pixels(const Picture& p) { return static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height); }

}  // namespace

Comparison Compare(const Picture& frame, const Picture& golden, int tolerance) {
    Comparison result;
    result.sameSize = frame.width == golden.width && frame.height == golden.height;
    // Both pictures are read with one index, so different sizes end here.
    if (!result.sameSize) return result;
    for (std::size_t i = 0; i < Pixels(frame); ++i) {
        const int d = Difference(frame, golden, i);
        result.largest = std::max(result.largest, d);
        if (d > tolerance) ++result.changed;
    }
    return result;
}

// Both pictures must have the same size: `frame` is read at the golden picture's indices without a
// check.
std::vector<std::uint8_t> DifferenceImage(const Picture& frame, const Picture& golden, int tolerance) {
    std::vector<std::uint8_t> out(Pixels(golden) * 4, 255);
    for (std::size_t i = 0; i < Pixels(golden); ++i) {
        const std::uint8_t* g = golden.rgba + i * 4;
        const int d = Difference(frame, golden, i);
        std::uint8_t* o = out.data() + i * 4;
        if (d > tolerance) {
            // A difference of 9 gives red 137; from 127 on it stays at 255.
            o[0] = static_cast<std::uint8_t>(std::min(255, 128 + d));
            o[1] = o[2] = 0;
        } else {
            // The weights add up to 256, so white becomes 255 / 3 = 85, darker than any red here.
            const auto grey = static_cast<std::uint8_t>((g[0] * 77 + g[1] * 150 + g[2] * 29) / 256 / 3);
            o[0] = o[1] = o[2] = grey;
        }
    }
    return out;
}

}  // namespace Dev
