#pragma once

#include "engine/Vector3Int.h"

namespace Engine {

// A hex in axial coordinates (s = -(q + r)), as the board's tile maps and their taps give them.
struct HexCoord {
    int q = 0;
    int r = 0;

    bool operator==(const HexCoord&) const = default;
};

// The tile-map cell of a hex: (q + (r >> 1), -r, 0), the shift arithmetic so r = -1 gives q - 1.
// Rows run downwards as r grows.
Vector3Int HexToCell(HexCoord hex);
// The hex of a cell: q = x - ((-y) >> 1), r = -y. The cell's z is ignored.
HexCoord CellToHex(Vector3Int cell);

} // namespace Engine
