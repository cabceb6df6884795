/*
 * Pure hex geometry: it grows boards ring by ring, moves and turns shapes, and converts hexes to
 * tile-map cells, world positions and axial pairs. World positions go through HexToCell and then
 * the caller's grid function, so the cell layout is decided in one place. Apart from maxWidth,
 * which GenerateMap reads, there is no shared state.
 */
#include "match/Util.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace Hexagon {

namespace {
// Negation that wraps like the rest of the hex arithmetic instead of overflowing.
int32_t Negate(int32_t v) {
    // Unsigned subtraction wraps, so the lowest int32 value, -2147483648, comes back as itself.
    return static_cast<int32_t>(0u - static_cast<uint32_t>(v));
}
} // namespace

std::vector<Util::HexInfo> Util::GenerateMap(int size) {
    assert(maxWidth >= 1 && "a board narrower than one hex never fills");
    std::vector<HexInfo> board;
    if (size <= 0)
        return board;
    board.reserve(static_cast<std::size_t>(size));
    // For width 3 this gives w = 1 and extra = 0, so row r = 0 takes q from -1 to 1. For width 4,
    // half is 1.5, w = 1 and extra = 1, so the row takes q from -1 to 2.
    const double halfWidth = (maxWidth - 1) * 0.5;
    const double w = std::trunc(halfWidth);
    const double extra = halfWidth != w ? 1 : 0;
    // The loop has no bound of its own and ends when the board is full. Size 10 takes the centre,
    // the six hexes of ring 1 and the first three of ring 2 that fit the width.
    for (int radius = 0;; ++radius) {
        for (const Hex& hex : HexRing(Hex::zero(), radius)) {
            // The middle of a row shifts by half a hex per r, which keeps the board upright and
            // not slanted. At width 3, row r = 1 has its middle at -0.5 and takes q = -1 and 0,
            // one hex fewer than row 0.
            double middle = -(hex.r / 2.0);
            if (hex.q < middle - w || hex.q > middle + w + extra)
                continue;
            board.push_back(HexInfo{hex, NimbrelServer::CommandData::HexState::Open});
            if (static_cast<int>(board.size()) == size)
                return board;
        }
    }
}

std::vector<Hex> Util::HexRing(const Hex& center, int radius) {
    if (radius <= 0)
        return {center};
    std::vector<Hex> ring;
    ring.reserve(static_cast<std::size_t>(6 * radius));
    // Starts on a corner and walks radius steps along each direction. The order of
    // Hex::directions() has to fit this corner, or the walk would leave the ring.
    Hex current = center + Hex::downLeft() * radius;
    for (const Hex& direction : Hex::directions())
        for (int step = 0; step < radius; ++step) {
            // Storing before stepping includes the starting corner and leaves out its repeat when
            // the walk closes.
            ring.push_back(current);
            current = current + direction;
        }
    return ring;
}

std::vector<Hex> Util::HexesFromOffsets(const Hex& anchor, const std::vector<Hex>& offsets) {
    std::vector<Hex> hexes;
    hexes.reserve(offsets.size());
    for (const Hex& offset : offsets)
        hexes.push_back(anchor + offset);
    return hexes;
}

// Hex q = 2, r = -1 becomes cell (1, 1, 0), and CellToHex turns that back into q = 2, r = -1.
Engine::Vector3Int Util::HexToCell(const Hex& hex) {
    return Engine::Vector3Int{hex.O(), Negate(hex.r), 0};
}

Hex Util::CellToHex(const Engine::Vector3Int& cell) {
    return Hex::AtOffset(cell.x, Negate(cell.y));
}

Engine::Vector3 Util::HexToPosition(const Hex& hex, const CellToWorld& grid) {
    return grid(HexToCell(hex));
}

// Takes the middle of the extremes, not the average: x values 0, 1 and 5 give 2.5. An empty list
// has no extremes to read, hence the assert.
Engine::Vector3 Util::CenterOfHexes(const std::vector<Engine::Vector3>& positions) {
    assert(!positions.empty());
    auto [minX, maxX] = std::minmax_element(positions.begin(), positions.end(),
                                            [](const auto& a, const auto& b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(positions.begin(), positions.end(),
                                            [](const auto& a, const auto& b) { return a.y < b.y; });
    return Engine::Vector3((minX->x + maxX->x) / 2, (minY->y + maxY->y) / 2, 0);
}

Engine::Vector3 Util::CenterOfHexes(const std::vector<Hex>& hexes, const CellToWorld& grid) {
    std::vector<Engine::Vector3> positions;
    positions.reserve(hexes.size());
    for (const Hex& hex : hexes)
        positions.push_back(HexToPosition(hex, grid));
    return CenterOfHexes(positions);
}

std::vector<std::vector<Engine::HexCoord>>
Util::ConvertHexOffsetsToHexCoordsOffsets(const std::vector<std::vector<Hex>>& offsets) {
    std::vector<std::vector<Engine::HexCoord>> out;
    out.reserve(offsets.size());
    for (const auto& hexes : offsets)
        out.push_back(ConvertHexArrayToHexCoordArray(hexes));
    return out;
}

std::vector<Engine::HexCoord> Util::ConvertHexArrayToHexCoordArray(const std::vector<Hex>& hexes) {
    std::vector<Engine::HexCoord> out;
    out.reserve(hexes.size());
    for (const Hex& hex : hexes)
        out.push_back(ConvertHexToHexCoord(hex));
    return out;
}

// The third coordinate is dropped; ConvertHexCoordToHex builds the hex again from q and r alone.
Engine::HexCoord Util::ConvertHexToHexCoord(const Hex& hex) {
    return Engine::HexCoord{hex.q, hex.r};
}

std::vector<Hex> Util::ConvertHexCoordArrayToHexArray(const std::vector<Engine::HexCoord>& coords) {
    std::vector<Hex> out;
    out.reserve(coords.size());
    for (const Engine::HexCoord& coord : coords)
        out.push_back(ConvertHexCoordToHex(coord));
    return out;
}

Hex Util::ConvertHexCoordToHex(const Engine::HexCoord& coord) {
    return Hex(coord.q, coord.r);
}

// Turns around the origin: (1, 0, -1) becomes (0, 1, -1), and HexRotateLeft brings it back. A
// shape given as offsets therefore turns around its anchor.
Hex Util::HexRotateRight(const Hex& hex) {
    return Hex(Negate(hex.r), Negate(hex.s), Negate(hex.q));
}

Hex Util::HexRotateLeft(const Hex& hex) {
    return Hex(Negate(hex.s), Negate(hex.q), Negate(hex.r));
}

std::array<std::vector<Hex>, 6> Util::GetHexesRotations(const std::vector<Hex>& hexes) {
    std::array<std::vector<Hex>, 6> rotations;
    rotations[0] = hexes;
    for (std::size_t i = 1; i < rotations.size(); ++i) {
        rotations[i].reserve(hexes.size());
        // Entry i is the shape after i right turns, and a hex keeps its position in the list
        // throughout.
        for (const Hex& hex : rotations[i - 1])
            rotations[i].push_back(HexRotateRight(hex));
    }
    return rotations;
}

} // namespace Hexagon
