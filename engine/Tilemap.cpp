/*
 * Stores painted cells with their colours in a map and keeps a box of cell bounds beside it.
 * Painting grows the box at once, while erasing leaves it alone, so it may be larger than the
 * painted area but never smaller. Positions come from the Grid found through the object, looked up
 * on each call.
 */
#include "engine/Tilemap.h"

#include "engine/GameObject.h"
#include "engine/Grid.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {

// The upper limits are exclusive, hence the + 1: adding cell x = 4 to a box covering x 0 to 2
// moves xMax from 3 to 5.
BoundsInt Encapsulate(const BoundsInt& bounds, Vector3Int cell) {
    // An empty box still has a position, which must not be merged into the result.
    if (bounds.empty())
        return {cell, {1, 1, 1}};
    Vector3Int lo{std::min(bounds.xMin(), cell.x), std::min(bounds.yMin(), cell.y),
                  std::min(bounds.zMin(), cell.z)};
    Vector3Int hi{std::max(bounds.xMax(), cell.x + 1), std::max(bounds.yMax(), cell.y + 1),
                  std::max(bounds.zMax(), cell.z + 1)};
    return {lo, hi - lo};
}

} // namespace

void Tilemap::SetTile(Vector3Int cell, std::shared_ptr<const TileBase> tile) {
    if (!tile) {
        _tiles.erase(cell);
        return;
    }
    // Replaces the whole entry, so repainting a cell, even with the same tile, turns it white
    // again.
    _tiles[cell] = Painted{std::move(tile), Color::White()};
    _bounds = Encapsulate(_bounds, cell);
}

const TileBase* Tilemap::GetTile(Vector3Int cell) const {
    auto it = _tiles.find(cell);
    return it == _tiles.end() ? nullptr : it->second.tile.get();
}

bool Tilemap::HasTile(Vector3Int cell) const {
    return _tiles.contains(cell);
}

void Tilemap::ClearAllTiles() {
    _tiles.clear();
    _bounds = {};
}

void Tilemap::SetColor(Vector3Int cell, Color color) {
    if (auto it = _tiles.find(cell); it != _tiles.end())
        it->second.color = color;
}

Color Tilemap::GetColor(Vector3Int cell) const {
    auto it = _tiles.find(cell);
    return it == _tiles.end() ? Color::White() : it->second.color;
}

// Rebuilds the box from nothing, visiting every painted cell.
void Tilemap::CompressBounds() {
    _bounds = {};
    for (auto& [cell, painted] : _tiles)
        _bounds = Encapsulate(_bounds, cell);
}

Bounds Tilemap::localBounds() const {
    if (_bounds.empty())
        return {};
    const Grid& grid = layoutGrid();
    // Half the size of one cell. Cell positions are centres, so the outer edges lie this far
    // beyond them.
    Vector3 half = grid.GetBoundsLocal(Vector3Int::Zero()).extents;
    // Odd rows sit half a cell to the right: the left edge comes from an even row and the right edge
    // from an odd one, unless the bounds hold a single row.
    int y0 = _bounds.yMin();
    bool oneRow = _bounds.size.y == 1;
    // The low bit gives the parity for negative rows too. With y0 = 3 the even row is 4 and the
    // odd row 3; with y0 = -2 they are -2 and -1. With two or more rows both lie within the
    // bounds.
    int evenRow = (y0 & 1) ? y0 + 1 : y0;
    int oddRow = (y0 & 1) ? y0 : y0 + 1;
    int leftRow = oneRow ? y0 : evenRow;
    int rightRow = oneRow ? y0 : oddRow;
    float left = grid.CellToLocal({_bounds.xMin(), leftRow, 0}).x - half.x;
    float right = grid.CellToLocal({_bounds.xMax() - 1, rightRow, 0}).x + half.x;
    float bottom = grid.CellToLocal({0, _bounds.yMin(), 0}).y - half.y;
    float top = grid.CellToLocal({0, _bounds.yMax() - 1, 0}).y + half.y;
    Vector3 lo{left, bottom, 0}, hi{right, top, 0};
    return {(lo + hi) / 2, (hi - lo) / 2};
}

// Requires a Grid; the result is dereferenced without a fallback.
Grid& Tilemap::layoutGrid() const {
    auto* grid = gameObject().GetComponentInParent<Grid>(true);
    assert(grid && "a tile map lives on or under a Grid");
    return *grid;
}

Vector3 Tilemap::CellToLocal(Vector3Int cell) const {
    return layoutGrid().CellToLocal(cell);
}

// The grid's cell position is taken as local to this map's own object; WorldToCell applies the
// inverse steps in reverse order.
Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    return gameObject().TransformPoint(CellToLocal(cell));
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    return layoutGrid().LocalToCell(gameObject().InverseTransformPoint(world));
}

} // namespace Engine
