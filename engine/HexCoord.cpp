#include "engine/HexCoord.h"

namespace Engine {

// C++20 defines >> on negative values as an arithmetic shift, which the layout relies on.
Vector3Int HexToCell(HexCoord hex) {
    return {hex.q + (hex.r >> 1), -hex.r, 0};
}

HexCoord CellToHex(Vector3Int cell) {
    return {cell.x - ((-cell.y) >> 1), -cell.y};
}

} // namespace Engine
