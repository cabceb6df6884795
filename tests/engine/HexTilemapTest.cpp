#include "engine/Grid.h"
#include "engine/HexCoord.h"
#include "engine/Tilemap.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

std::vector<HexCoord> HexesWithin(int radius) {
    std::vector<HexCoord> out;
    for (int q = -radius; q <= radius; ++q)
        for (int r = -radius; r <= radius; ++r)
            if (std::abs(q + r) <= radius)
                out.push_back({q, r});
    return out;
}

// The six axial neighbours of a pointy-top hex, by the edge they share (as offsets from the centre to
// that edge's midpoint, in cell widths and heights).
struct Side {
    const char* name;
    HexCoord step;
    float x, y;
};
constexpr Side kSides[] = {
    {"right", {1, 0}, 0.5f, 0},
    {"upper right", {1, -1}, 0.25f, 0.375f},
    {"upper left", {0, -1}, -0.25f, 0.375f},
    {"left", {-1, 0}, -0.5f, 0},
    {"lower left", {-1, 1}, -0.25f, -0.375f},
    {"lower right", {0, 1}, 0.25f, -0.375f},
};

class HexTilemapTest : public EngineFixture {
protected:
    // A board as the game builds one: a grid with a tile-map layer below it.
    Tilemap& MakeBoard(Vector3 position, Vector3 cellSize = Grid::kDefaultCellSize) {
        auto& board = Make("Board");
        board.SetPosition(position);
        board.AddComponent<Grid>(cellSize);
        auto& layer = Make("Grid", &board);
        return layer.AddComponent<Tilemap>();
    }
    std::shared_ptr<TileBase> open = std::make_shared<TileBase>("TileOpenA");
    std::shared_ptr<TileBase> hit = std::make_shared<TileBase>("TileHit");
};

} // namespace

TEST(HexCellTest, HexesMapToTheirCellsWithAnArithmeticShift) {
    struct Case {
        HexCoord hex;
        Vector3Int cell;
    };
    const Case cases[] = {
        {{1, -1}, {0, 1, 0}}, {{0, 2}, {1, -2, 0}},   {{0, 0}, {0, 0, 0}},  {{0, -1}, {-1, 1, 0}},
        {{0, 1}, {0, -1, 0}}, {{-3, -3}, {-5, 3, 0}}, {{2, 3}, {3, -3, 0}}, {{4, -5}, {1, 5, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hex (" << c.hex.q << ", " << c.hex.r << ")");
        Vector3Int cell = HexToCell(c.hex);
        EXPECT_EQ(cell, c.cell);
        EXPECT_EQ(CellToHex(c.cell), c.hex);
    }
}

TEST(HexCellTest, RingsOfHexesAndBlocksOfCellsRoundTrip) {
    for (auto hex : HexesWithin(4)) {
        SCOPED_TRACE(testing::Message() << "hex (" << hex.q << ", " << hex.r << ")");
        EXPECT_EQ(CellToHex(HexToCell(hex)), hex);
    }
    for (int x = -5; x <= 5; ++x)
        for (int y = -5; y <= 5; ++y) {
            SCOPED_TRACE(testing::Message() << "cell (" << x << ", " << y << ")");
            EXPECT_EQ(HexToCell(CellToHex({x, y, 0})), (Vector3Int{x, y, 0}));
        }
}

TEST_F(HexTilemapTest, AxialNeighboursSitOneCellApartInEveryRow) {
    // The odd-row shift and the hex layout must agree, negative odd rows included.
    auto& map = MakeBoard({0, 0, 0});
    float width = Grid::kDefaultCellSize.x;
    for (auto hex : HexesWithin(3))
        for (auto& side : kSides) {
            SCOPED_TRACE(testing::Message() << "hex (" << hex.q << ", " << hex.r << ") " << side.name);
            Vector3 a = map.GetCellCenterWorld(HexToCell(hex));
            Vector3 b = map.GetCellCenterWorld(HexToCell({hex.q + side.step.q, hex.r + side.step.r}));
            EXPECT_NEAR((b - a).Length(), width, 1e-4);
            // The neighbour lies beyond the edge this side names.
            EXPECT_GT((b.x - a.x) * side.x + (b.y - a.y) * side.y, 0);
        }
    // Rows run downwards as r grows.
    EXPECT_LT(map.GetCellCenterWorld(HexToCell({0, 2})).y, map.GetCellCenterWorld(HexToCell({0, 1})).y);
}

TEST_F(HexTilemapTest, WorldPointsNearEveryEdgeFindTheRightCell) {
    // An unequal cell size on a board away from the origin, as the player's board stands.
    Vector3 size{1.2f, 1.0f, 1};
    auto& map = MakeBoard({15, -15, 0}, size);
    for (auto hex : HexesWithin(2)) {
        Vector3Int cell = HexToCell(hex);
        Vector3 centre = map.GetCellCenterWorld(cell);
        EXPECT_EQ(map.WorldToCell(centre), cell);
        for (auto& side : kSides) {
            SCOPED_TRACE(testing::Message() << "hex (" << hex.q << ", " << hex.r << ") " << side.name);
            Vector3 edge{side.x * size.x, side.y * size.y, 0};
            EXPECT_EQ(map.WorldToCell(centre + edge * 0.97f), cell);
            EXPECT_EQ(map.WorldToCell(centre + edge * 1.03f),
                      HexToCell({hex.q + side.step.q, hex.r + side.step.r}));
        }
        // Just inside the top and bottom points.
        EXPECT_EQ(map.WorldToCell(centre + Vector3{0, 0.49f * size.y, 0}), cell);
        EXPECT_EQ(map.WorldToCell(centre + Vector3{0, -0.49f * size.y, 0}), cell);
    }
    // A point far from the camera's plane still reads the flat map's cell.
    EXPECT_EQ(map.WorldToCell(map.GetCellCenterWorld({2, -3, 0}) + Vector3{0, 0, -100}),
              (Vector3Int{2, -3, 0}));
}

TEST_F(HexTilemapTest, CellCentresFollowTheBoardAndTheCellSize) {
    auto& map = MakeBoard({15, -15, 0}, {2, 4, 1});
    struct Case {
        Vector3Int cell;
        Vector3 world;
    };
    const Case cases[] = {
        {{0, 0, 0}, {15, -15, 0}}, {{1, 0, 0}, {17, -15, 0}},   {{0, -1, 0}, {16, -18, 0}},
        {{0, 1, 0}, {16, -12, 0}}, {{-1, -2, 0}, {13, -21, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.cell.x << ", " << c.cell.y << ")");
        EXPECT_EQ(map.GetCellCenterWorld(c.cell), c.world);
        EXPECT_EQ(map.WorldToCell(c.world), c.cell);
    }
}

TEST_F(HexTilemapTest, PaintingReadsBackTilesByName) {
    auto& map = MakeBoard({0, 0, 0});
    Vector3Int cell = HexToCell({1, -1});
    EXPECT_FALSE(map.HasTile(cell));
    EXPECT_EQ(map.GetTile(cell), nullptr);

    map.SetTile(cell, open);
    ASSERT_NE(map.GetTile(cell), nullptr);
    EXPECT_EQ(map.GetTile(cell)->name(), "TileOpenA");
    map.SetColor(cell, Color(1, 0, 0));
    EXPECT_EQ(map.GetColor(cell), Color(1, 0, 0));

    map.SetTile(cell, hit);
    EXPECT_EQ(map.GetTile(cell)->name(), "TileHit");
    EXPECT_EQ(map.GetColor(cell), Color::White()) << "a new tile brings its own colour";
    map.SetColor({9, 9, 0}, Color(0, 1, 0));
    EXPECT_FALSE(map.HasTile({9, 9, 0}));

    map.SetTile(cell, nullptr);
    EXPECT_FALSE(map.HasTile(cell));
    EXPECT_EQ(map.tileCount(), 0u);

    map.RefreshAllTiles();
    EXPECT_EQ(map.refreshCount(), 1);
}

TEST_F(HexTilemapTest, BoundsGrowWithPaintingAndShrinkOnlyWhenCompressed) {
    auto& map = MakeBoard({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(map.cellBounds().empty());
    EXPECT_EQ(map.localBounds(), Bounds{});

    // Hexes of rows r = 0..2 (cells y = 0..-2), x from 0 to 3.
    for (int x = 0; x <= 3; ++x)
        for (int y = -2; y <= 0; ++y)
            map.SetTile({x, y, 0}, open);
    EXPECT_EQ(map.cellBounds(), (BoundsInt{{0, -2, 0}, {4, 3, 1}}));
    // Left edge from an even row (-0.5), right edge from the shifted odd row (3.5 + 0.5), rows 0.75 apart.
    Bounds full = map.localBounds();
    EXPECT_NEAR(full.center.x, 1.75f, 1e-5);
    EXPECT_NEAR(full.center.y, -0.75f, 1e-5);
    EXPECT_NEAR(full.extents.x, 2.25f, 1e-5);
    EXPECT_NEAR(full.extents.y, 1.25f, 1e-5);

    // Clearing cells leaves the bounds until they are compressed to what is still painted.
    for (int x = 0; x <= 3; ++x)
        for (int y = -2; y <= 0; ++y)
            if (!(y == -1 && x <= 1))
                map.SetTile({x, y, 0}, nullptr);
    EXPECT_EQ(map.cellBounds(), (BoundsInt{{0, -2, 0}, {4, 3, 1}}));
    map.CompressBounds();
    EXPECT_EQ(map.cellBounds(), (BoundsInt{{0, -1, 0}, {2, 1, 1}}));
    Bounds row = map.localBounds(); // one odd row: both edges shifted by half a cell
    EXPECT_NEAR(row.center.x, 1.0f, 1e-5);
    EXPECT_NEAR(row.center.y, -0.75f, 1e-5);
    EXPECT_NEAR(row.extents.x, 1.0f, 1e-5);
    EXPECT_NEAR(row.extents.y, 0.5f, 1e-5);

    map.ClearAllTiles();
    EXPECT_TRUE(map.cellBounds().empty());
    map.SetTile({-3, 5, 0}, open);
    EXPECT_EQ(map.cellBounds(), (BoundsInt{{-3, 5, 0}, {1, 1, 1}}))
        << "an empty map's bounds start at the cell";
    map.SetTile({-3, 5, 0}, nullptr);
    map.CompressBounds();
    EXPECT_TRUE(map.cellBounds().empty());
}
