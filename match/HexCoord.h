#pragma once

#include <cstdint>

namespace Hexagon {

// The axial pair that the board views use for taps and area selection.
struct HexCoord {
    int32_t q = 0;
    int32_t r = 0;
    bool operator==(const HexCoord&) const = default;
};

// A tile-map cell.
struct HexCell {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    bool operator==(const HexCell&) const = default;
};

} // namespace Hexagon
