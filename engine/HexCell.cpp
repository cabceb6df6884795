#include "engine/HexCell.h"

namespace Engine {

// C++20 defines >> on negative values as an arithmetic shift, which the layout relies on.
Vector3Int HexToCell(HexCell hex) {
    return {hex.Q + (hex.R >> 1), -hex.R, 0};
}

HexCell CellToHex(Vector3Int cell) {
    return {cell.x - ((-cell.y) >> 1), -cell.y};
}

} // namespace Engine
