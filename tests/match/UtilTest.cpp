/*
 * Pins down the hex geometry: board generation, rings, conversion to tile-map cells and positions,
 * centres, shapes and rotations. Hexes carry q, r and a third coordinate s with q + r + s = 0, and
 * several cases check s separately from the hex itself. Order matters throughout, since boards and
 * rings are compared as sequences.
 */
#include "match/Util.h"

#include <gtest/gtest.h>

using Engine::HexCoord;
using Engine::Vector3Int;
using Hexagon::Hex;
using Hexagon::Util;
using NimbrelServer::CommandData::HexState;

namespace {
std::vector<Hex> Hexes(const std::vector<std::pair<int, int>>& pairs) {
    std::vector<Hex> out;
    for (auto [q, r] : pairs)
        out.emplace_back(q, r);
    return out;
}
// Besides collecting the hexes in board order, this checks that each tile starts open and has a
// consistent s, so the board cases that use it get those checks too.
std::vector<Hex> BoardHexes(int size) {
    std::vector<Hex> out;
    for (const auto& tile : Util::GenerateMap(size)) {
        EXPECT_EQ(tile.state, HexState::Open);
        EXPECT_EQ(tile.hex.s, -(tile.hex.q + tile.hex.r));
        out.push_back(tile.hex);
    }
    return out;
}
// The order is part of the expectation: the ring starts at (-1,1) and goes round from there.
const std::vector<Hex> kRing1 = Hexes({{-1, 1}, {0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}});
} // namespace

// Sizes count tiles, not rings: full boards have 1, 1 + 6 = 7 and 7 + 12 = 19 tiles, and a size in
// between cuts the last ring short.
TEST(HexUtil, SpiralBoardsFillRingByRingInRingOrder) {
    EXPECT_EQ(BoardHexes(1), Hexes({{0, 0}}));
    std::vector<Hex> seven{Hex(0, 0)};
    seven.insert(seven.end(), kRing1.begin(), kRing1.end());
    EXPECT_EQ(BoardHexes(7), seven);

    // Size 8 takes only the first hex of ring 2.
    auto eight = seven;
    eight.push_back(Hex(-2, 2));
    EXPECT_EQ(BoardHexes(8), eight);

    auto nineteen = seven;
    auto ring2 = Util::HexRing(Hex::zero(), 2);
    nineteen.insert(nineteen.end(), ring2.begin(), ring2.end());
    EXPECT_EQ(BoardHexes(19), nineteen);
    EXPECT_TRUE(Util::GenerateMap(0).empty());
}

TEST(HexUtil, NarrowBoardsKeepHexesInsideTheBand) {
    // maxWidth is shared by the whole process, so it is put back before the first ASSERT, which
    // would leave the test early and pass the narrow width on to later cases.
    int saved = Util::maxWidth;
    Util::maxWidth = 2; // half width 0.5: one column plus one to the right of the centre line
    auto board = BoardHexes(12);
    Util::maxWidth = saved;
    ASSERT_EQ(board.size(), 12u);
    // Rows shift by half a hex, hence the division by 2.0. For r = 1 the band runs from -0.5 to
    // 0.5 and holds q = 0 alone; for r = 2 it runs from -1 to 0 and holds two hexes.
    for (const Hex& h : board) {
        SCOPED_TRACE(h.ToString());
        EXPECT_GE(h.q, -(h.r / 2.0));
        EXPECT_LE(h.q, -(h.r / 2.0) + 1);
    }
    EXPECT_EQ(board[0], Hex(0, 0));
    EXPECT_EQ(board[1], Hex(0, 1)); // (-1,1) is left of the band
}

TEST(HexUtil, RingsStartDownLeftAndWalkTheDirections) {
    EXPECT_EQ(Util::HexRing(Hex::zero(), 1), kRing1);
    // Radius 0 yields the centre itself, not an empty ring.
    EXPECT_EQ(Util::HexRing(Hex(3, -2), 0), std::vector<Hex>{Hex(3, -2)});
    for (int radius = 1; radius <= 4; ++radius) {
        SCOPED_TRACE(radius);
        auto ring = Util::HexRing(Hex(2, 1), radius);
        ASSERT_EQ(ring.size(), static_cast<std::size_t>(6 * radius));
        EXPECT_EQ(ring.front(), Hex(2 - radius, 1 + radius));
        for (const Hex& h : ring) {
            int dq = h.q - 2, dr = h.r - 1;
            // Distance on the hex grid: an offset of (-2,2) gives (2 + 2 + 0) / 2 = 2.
            EXPECT_EQ((std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2, radius);
        }
    }
}

// The column is q plus r shifted right by one, and the row is -r. The shift rounds down: (0,-3)
// gives column -2, where a division rounding towards zero would give -1 and misplace odd rows
// above the centre.
TEST(HexUtil, TileMapCellsUseAnArithmeticShift) {
    struct Case {
        Hex hex;
        Vector3Int cell;
    };
    const Case cases[] = {
        {Hex(1, -1), {0, 1, 0}},  {Hex(0, 2), {1, -2, 0}}, {Hex(0, 0), {0, 0, 0}},
        {Hex(0, -3), {-2, 3, 0}}, {Hex(2, 3), {3, -3, 0}}, {Hex(-1, 1), {-1, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex.ToString());
        EXPECT_EQ(Util::HexToCell(c.hex), c.cell);
        EXPECT_EQ(Util::CellToHex(c.cell), c.hex);
        EXPECT_EQ(Util::CellToHex(c.cell).s, c.hex.s);
    }
    // The position is the grid's position of that cell.
    auto grid = [](Vector3Int cell) { return Engine::Vector3(cell.x * 10.0f, cell.y * 10.0f, 5.0f); };
    EXPECT_EQ(Util::HexToPosition(Hex(1, -1), grid), Engine::Vector3(0, 10, 5));
}

// The middle lies between the extremes and is not the average: x from 1 to 5 gives 3, y from -4 to
// 2 gives -1, while the average y would be -2/3. The depth comes out as 0 whatever the input.
TEST(HexUtil, CentreIsTheMiddleOfTheBoundingRectangle) {
    EXPECT_EQ(Util::CenterOfHexes(std::vector<Engine::Vector3>{{1, 2, 7}, {5, -4, 9}, {3, 0, 1}}),
              Engine::Vector3(3, -1, 0));
    EXPECT_EQ(Util::CenterOfHexes(std::vector<Engine::Vector3>{{2, 2, 2}}), Engine::Vector3(2, 2, 0));
    auto grid = [](Vector3Int cell) { return Engine::Vector3(float(cell.x), float(cell.y), 3.0f); };
    // Cells (0,0), (1,-2) and (0,1).
    EXPECT_EQ(Util::CenterOfHexes(Hexes({{0, 0}, {0, 2}, {1, -1}}), grid), Engine::Vector3(0.5f, -0.5f, 0));
}

TEST(HexUtil, ShapesAndAxialPairs) {
    EXPECT_EQ(Util::HexesFromOffsets(Hex(2, -1), Hexes({{0, 0}, {1, 0}, {-1, 1}})),
              Hexes({{2, -1}, {3, -1}, {1, 0}}));
    // The offset's s of 42 is ignored: s is worked out again from the sum (3,-1), giving -2.
    EXPECT_EQ(Util::HexesFromOffsets(Hex(2, -1), {Hex(1, 0, 42)})[0].s, -2);

    // The empty shape must stay as an empty entry, or later shapes would move to other indexes.
    std::vector<std::vector<Hex>> offsets{Hexes({{0, 0}, {1, -1}}), {}};
    auto coords = Util::ConvertHexOffsetsToHexCoordsOffsets(offsets);
    EXPECT_EQ(coords, (std::vector<std::vector<HexCoord>>{{{0, 0}, {1, -1}}, {}}));
    EXPECT_EQ(Util::ConvertHexCoordArrayToHexArray(coords[0]), offsets[0]);
    EXPECT_EQ(Util::ConvertHexCoordToHex({3, -5}).s, 2);
    EXPECT_EQ(Util::ConvertHexToHexCoord(Hex(3, -5)), (HexCoord{3, -5}));
}

TEST(HexUtil, RotationsTurnASixthAtATime) {
    Hex h(2, -1); // s = -1
    Hex right = Util::HexRotateRight(h);
    EXPECT_EQ(right, Hex(1, 1));
    EXPECT_EQ(right.s, -2);
    Hex left = Util::HexRotateLeft(h);
    EXPECT_EQ(left, Hex(1, -2));
    EXPECT_EQ(Util::HexRotateLeft(right), h);
    EXPECT_EQ(Util::HexRotateRight(left), h);

    // Entry i is the shape after i right turns about the origin, so entry 0 is the shape as given
    // and one more turn after entry 5 leads back to it.
    auto rotations = Util::GetHexesRotations(Hexes({{0, 0}, {1, 0}}));
    EXPECT_EQ(rotations[0], Hexes({{0, 0}, {1, 0}}));
    // The unit hex walks through the six directions, clockwise on the board.
    EXPECT_EQ(rotations[1][1], Hex::downRight());
    EXPECT_EQ(rotations[2][1], Hex::downLeft());
    EXPECT_EQ(rotations[3][1], Hex::left());
    EXPECT_EQ(rotations[5][1], Hex::upRight());
    EXPECT_EQ(Util::HexRotateRight(rotations[5][1]), Hex::right());

    for (const auto& rotation : Util::GetHexesRotations({Hex::zero()}))
        EXPECT_EQ(rotation, std::vector<Hex>{Hex::zero()});
}
