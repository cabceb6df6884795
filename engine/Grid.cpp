#include "engine/Grid.h"

#include "engine/GameObject.h"

#include <cassert>
#include <cmath>

namespace Engine {

namespace {
constexpr float kRowSpacing = 0.75f;
} // namespace

Grid::Grid(Vector3 cellSize) {
    SetCellSize(cellSize);
}

void Grid::SetCellSize(Vector3 size) {
    assert(size.x > 0 && size.y > 0 && "a hex cell needs a width and a height");
    _cellSize = size;
}

Vector3 Grid::CellToLocal(Vector3Int cell) const {
    float shift = (cell.y & 1) ? 0.5f : 0.0f; // two's complement: -1 is odd too
    return {(static_cast<float>(cell.x) + shift) * _cellSize.x,
            static_cast<float>(cell.y) * kRowSpacing * _cellSize.y, 0};
}

Vector3Int Grid::LocalToCell(Vector3 local) const {
    // Fractional axial coordinates, then cube rounding: exact for the hexagon tiling at any cell size,
    // since scaling x and y maps it onto the regular one.
    double r = -static_cast<double>(local.y) / (kRowSpacing * _cellSize.y);
    double q = static_cast<double>(local.x) / _cellSize.x - r / 2;
    double s = -q - r;
    double rq = std::round(q), rr = std::round(r), rs = std::round(s);
    double dq = std::fabs(rq - q), dr = std::fabs(rr - r), ds = std::fabs(rs - s);
    if (dq > dr && dq > ds)
        rq = -rr - rs;
    else if (dr > ds)
        rr = -rq - rs;
    int hexQ = static_cast<int>(rq), hexR = static_cast<int>(rr);
    return {hexQ + (hexR >> 1), -hexR, 0};
}

Bounds Grid::GetBoundsLocal(Vector3Int cell) const {
    return {CellToLocal(cell), {_cellSize.x / 2, _cellSize.y / 2, 0}};
}

Vector3 Grid::CellToWorld(Vector3Int cell) const {
    return gameObject().TransformPoint(CellToLocal(cell));
}

Vector3Int Grid::WorldToCell(Vector3 world) const {
    return LocalToCell(gameObject().InverseTransformPoint(world));
}

} // namespace Engine
