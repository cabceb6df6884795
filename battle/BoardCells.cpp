/*
 * Converts between board hexes and tile-map cells by passing q and r through the engine's hex
 * type, and orders hexes by r first, so (5,1) sorts before (0,2).
 */
#include "battle/BoardCells.h"

#include "engine/HexCell.h"

namespace Nimbrel::Board {

Engine::Vector3Int CellOf(const Hexagon::Hex& hex) {
    return Engine::HexToCell(Engine::HexCell{hex.q, hex.r});
}

Hexagon::Hex HexOf(Engine::Vector3Int cell) {
    Engine::HexCell hex = Engine::CellToHex(cell);
    return Hexagon::Hex(hex.Q, hex.R);
}

Hexagon::HexCoord CoordOf(Engine::Vector3Int cell) {
    Engine::HexCell hex = Engine::CellToHex(cell);
    return Hexagon::HexCoord{hex.Q, hex.R};
}

bool OrderByRQ(const Hexagon::Hex& a, const Hexagon::Hex& b) {
    return a.r != b.r ? a.r < b.r : a.q < b.q;
}

} // namespace Nimbrel::Board
