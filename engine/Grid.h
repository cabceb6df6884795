#pragma once

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Vector3Int.h"

namespace Engine {

// The hex layout shared by a board's tile maps: pointy-top hexes, cellSize.x wide and cellSize.y tall
// (point to point), rows 0.75 of a height apart, odd rows shifted right by half a cell. A cell's
// position is its centre. Hex maps are flat: cells always have z = 0.
class Grid : public Component {
public:
    static constexpr Vector3 kDefaultCellSize{0.8660254f, 1, 1}; // a regular hex one unit tall

    explicit Grid(Vector3 cellSize = kDefaultCellSize);

    Vector3 cellSize() const { return _cellSize; }
    void SetCellSize(Vector3 size);

    // In the grid object's own space.
    Vector3 CellToLocal(Vector3Int cell) const;
    // The hex whose area holds the point.
    Vector3Int LocalToCell(Vector3 local) const;
    // The box around a cell's hexagon.
    Bounds GetBoundsLocal(Vector3Int cell) const;

    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const { return CellToWorld(cell); }
    Vector3Int WorldToCell(Vector3 world) const;

private:
    Vector3 _cellSize = kDefaultCellSize;
};

} // namespace Engine
