#pragma once

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TileBase.h"
#include "engine/Vector3Int.h"

#include <cstddef>
#include <map>
#include <memory>

namespace Engine {

class Grid;

// One layer of tiles on the Grid of its object or a parent. The painted cells are its visible state.
class Tilemap : public Component {
public:
    // A null tile clears the cell. Painting grows the cell bounds; only CompressBounds shrinks them.
    void SetTile(Vector3Int cell, std::shared_ptr<const TileBase> tile);
    // The tile painted there, or null; valid while it stays painted.
    const TileBase* GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const;
    void ClearAllTiles();
    // Headless: counts the refreshes so a test can tell that the map was redrawn.
    void RefreshAllTiles() { ++_refreshCount; }
    int refreshCount() const { return _refreshCount; }
    std::size_t tileCount() const { return _tiles.size(); }

    // White unless set; a cell's colour resets when its tile changes. Setting on an empty cell does nothing.
    void SetColor(Vector3Int cell, Color color);
    Color GetColor(Vector3Int cell) const;

    // Shrinks the cell bounds to the painted cells (empty when none).
    void CompressBounds();
    BoundsInt cellBounds() const { return _bounds; }
    // The box around every cell within the cell bounds, in this object's space.
    Bounds localBounds() const;

    Grid& layoutGrid() const;
    Vector3 CellToLocal(Vector3Int cell) const;
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const { return CellToWorld(cell); }
    Vector3Int WorldToCell(Vector3 world) const;

private:
    struct Painted {
        std::shared_ptr<const TileBase> tile;
        Color color = Color::White();
    };

    std::map<Vector3Int, Painted> _tiles;
    BoundsInt _bounds;
    int _refreshCount = 0;
};

} // namespace Engine
