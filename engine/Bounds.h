#pragma once

#include "engine/Math.h"
#include "engine/Vector3Int.h"

namespace Engine {

// An axis-aligned box by its centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    bool operator==(const Bounds&) const = default;
    Vector3 size() const { return extents * 2; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
};

// A box of cells: position is the lowest cell, size the count along each axis (max exclusive).
struct BoundsInt {
    Vector3Int position;
    Vector3Int size;

    bool operator==(const BoundsInt&) const = default;
    int xMin() const { return position.x; }
    int yMin() const { return position.y; }
    int zMin() const { return position.z; }
    int xMax() const { return position.x + size.x; }
    int yMax() const { return position.y + size.y; }
    int zMax() const { return position.z + size.z; }
    bool empty() const { return size.x <= 0 || size.y <= 0 || size.z <= 0; }
    bool Contains(Vector3Int cell) const {
        return cell.x >= xMin() && cell.x < xMax() && cell.y >= yMin() && cell.y < yMax() &&
               cell.z >= zMin() && cell.z < zMax();
    }
};

} // namespace Engine
