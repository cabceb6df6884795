#pragma once

#include "data/Hex.h"
#include "engine/HexCoord.h"
#include "engine/Vector3Int.h"

#include <vector>

namespace Nimbrel::Board {

// The tile-map cell of a board hex and back, by the shared cell convention.
Engine::Vector3Int CellOf(const Hexagon::Hex& hex);
Hexagon::Hex HexOf(Engine::Vector3Int cell);
Engine::HexCoord CoordOf(Engine::Vector3Int cell);

// Sorted by r, then q, ascending.
bool OrderByRQ(const Hexagon::Hex& a, const Hexagon::Hex& b);

} // namespace Nimbrel::Board
