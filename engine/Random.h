#pragma once

#include <cstdint>

namespace Engine {

// The one shared generator, seedable so tests and runs can be replayed.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
};

} // namespace Engine
