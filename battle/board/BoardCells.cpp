/*
 * Maps board hexes to tile-map cells and back through the engine's hex coordinate, and compares r
 * before q, so (4,0) comes before (1,2).
 */
#include "battle/board/BoardCells.h"

namespace Nimbrel::Board {

Engine::Vector3Int CellOf(const Hexagon::Hex& hex) {
    return Engine::HexToCell(Engine::HexCoord{hex.q, hex.r});
}

Hexagon::Hex HexOf(Engine::Vector3Int cell) {
    Engine::HexCoord hex = Engine::CellToHex(cell);
    return Hexagon::Hex(hex.q, hex.r);
}

Engine::HexCoord CoordOf(Engine::Vector3Int cell) {
    return Engine::CellToHex(cell);
}

bool OrderByRQ(const Hexagon::Hex& a, const Hexagon::Hex& b) {
    return a.r != b.r ? a.r < b.r : a.q < b.q;
}

} // namespace Nimbrel::Board
