#pragma once

#include "data/Hex.h"
#include "engine/HexCoord.h"
#include "engine/Math.h"
#include "match/BoardRecords.h"

#include <array>
#include <functional>
#include <vector>

namespace Hexagon {

// Board geometry: the spiral placement board, rings, shapes on the board, tile-map cells and
// the axial pairs of the area selection. All pure functions.
class Util {
public:
    using HexInfo = NimbrelServer::CommandData::Incoming::HexInfo;
    // The tile map's grid: the world position of a cell.
    using CellToWorld = std::function<Engine::Vector3(const Engine::Vector3Int&)>;

    // Bounds the width of generated boards; wide enough for every playable board.
    static inline int maxWidth = 9999;

    // Exactly size Open tiles, ring by ring around the origin in ring order (empty for size <= 0).
    static std::vector<HexInfo> GenerateMap(int size);
    // 6 x radius hexes starting at center + downLeft x radius; the centre alone for radius 0.
    static std::vector<Hex> HexRing(const Hex& center, int radius);
    static std::vector<Hex> HexesFromOffsets(const Hex& anchor, const std::vector<Hex>& offsets);

    // Cell (q + (r >> 1), -r, 0); the shift is arithmetic, so r = -1 gives column q - 1.
    static Engine::Vector3Int HexToCell(const Hex& hex);
    // The way back: q = x - ((-y) >> 1), r = -y.
    static Hex CellToHex(const Engine::Vector3Int& cell);
    static Engine::Vector3 HexToPosition(const Hex& hex, const CellToWorld& grid);
    // The centre of the bounding rectangle, z = 0. At least one position or hex.
    static Engine::Vector3 CenterOfHexes(const std::vector<Engine::Vector3>& positions);
    static Engine::Vector3 CenterOfHexes(const std::vector<Hex>& hexes, const CellToWorld& grid);

    static std::vector<std::vector<Engine::HexCoord>>
    ConvertHexOffsetsToHexCoordsOffsets(const std::vector<std::vector<Hex>>& offsets);
    static std::vector<Engine::HexCoord> ConvertHexArrayToHexCoordArray(const std::vector<Hex>& hexes);
    static Engine::HexCoord ConvertHexToHexCoord(const Hex& hex);
    static std::vector<Hex> ConvertHexCoordArrayToHexArray(const std::vector<Engine::HexCoord>& coords);
    static Hex ConvertHexCoordToHex(const Engine::HexCoord& coord);

    // A sixth of a turn: (q, r, s) to (-r, -s, -q), and the other way (-s, -q, -r).
    static Hex HexRotateRight(const Hex& hex);
    static Hex HexRotateLeft(const Hex& hex);
    // The given hexes, then five more, each the previous one rotated right hex by hex.
    static std::array<std::vector<Hex>, 6> GetHexesRotations(const std::vector<Hex>& hexes);
};

} // namespace Hexagon
