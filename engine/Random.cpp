/*
 * Draws every random number from one process-wide generator, which has no lock of its own.
 */
#include "engine/Random.h"

#include <random>

namespace Engine {

namespace {
std::mt19937_64& Generator() {
    // The fixed seed makes runs that never call Seed repeat the same sequence.
    static std::mt19937_64 generator(0x5eed);
    return generator;
}
} // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The standard distribution includes both ends, hence the minus one.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min)
        return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(Generator());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

} // namespace Engine
