// The frame number and random numbers: entries beside the 95 that a module
// uses instead of the wall clock and an unseeded generator, so that a
// replayed run (vostrel-dev --replay) goes through the same states. Both
// live in the host and go on across a reload.
#include <fmt/format.h>

#include <cstdint>

#include "Entries.h"
#include "Lifecycle.h"
#include "Params.h"
#include "RandomSource.h"

namespace World::Entries {

std::any FrameNumber(Params) { return Lifecycle::FrameNumber(); }

// Any int is a seed; the sequence starts again from it.
void RandomSetSeed(Params params) { RandomSource::Seed(static_cast<std::uint32_t>(Arg<int>(params, 0))); }

std::any RandomInteger(Params params) {
    const int low = Arg<int>(params, 0);
    const int high = Arg<int>(params, 1);
    if (high < low) throw BadValueError(fmt::format("argument 2 must be at least argument 1 ({}), got {}", low, high));
    return RandomSource::Integer(low, high);
}

std::any RandomFloat(Params) { return RandomSource::Unit(); }

}  // namespace World::Entries
