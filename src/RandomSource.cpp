#include "RandomSource.h"

#include <optional>
#include <random>

namespace RandomSource {
namespace {

struct Generator {
    std::uint32_t seed = 0;
    std::mt19937 engine;
};

// Made on first use: a run that never draws never touches the entropy source.
std::optional<Generator> Current;

Generator& Get() {
    if (!Current) Seed(std::random_device{}());
    return *Current;
}

}  // namespace

std::uint32_t StartSeed() { return Get().seed; }

void Seed(std::uint32_t seed) { Current = Generator{seed, std::mt19937(seed)}; }

int Integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Get().engine); }

float Unit() { return static_cast<float>(Get().engine() >> 8) * 0x1.0p-24f; }

}  // namespace RandomSource
