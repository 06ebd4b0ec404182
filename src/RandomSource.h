// The random numbers a module draws from the host ("Random.*"): one
// generator for the run, kept in the host so it survives a reload. Its seed
// is drawn once per run unless one is given; vostrel-dev --record keeps it
// in the recording and --replay gives it back, so a replayed run draws the
// same numbers in the same order.
#pragma once

#include <cstdint>

namespace RandomSource {

// The seed the sequence started from: drawn from the system's entropy the
// first time anything asks, unless Seed gave one.
std::uint32_t StartSeed();

// Starts the sequence again from `seed`.
void Seed(std::uint32_t seed);

// Uniform in [low, high], both included; low <= high.
int Integer(int low, int high);

// Uniform in [0, 1): 24 random bits, every value a float holds exactly.
float Unit();

}  // namespace RandomSource
