#pragma once

#include "engine/Vector3Int.h"

namespace Engine {

// A hex in axial coordinates (s = -(Q + R)), as the board's tile maps store them.
struct HexCell {
    int Q = 0;
    int R = 0;

    bool operator==(const HexCell&) const = default;
};

// The tile-map cell of a hex: (Q + (R >> 1), -R, 0), the shift arithmetic so R = -1 gives Q - 1.
// Rows run downwards as R grows.
Vector3Int HexToCell(HexCell hex);
// The hex of a cell: Q = x - ((-y) >> 1), R = -y. The cell's z is ignored.
HexCell CellToHex(Vector3Int cell);

} // namespace Engine
