#pragma once

#include <compare>

namespace Engine {

// A cell address in a grid.
struct Vector3Int {
    int x = 0, y = 0, z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}

    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    bool operator==(const Vector3Int&) const = default;
    // Row-major order (z, then y, then x), so cells can key ordered maps.
    constexpr std::strong_ordering operator<=>(const Vector3Int& o) const {
        if (auto c = z <=> o.z; c != 0)
            return c;
        if (auto c = y <=> o.y; c != 0)
            return c;
        return x <=> o.x;
    }
    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
};

} // namespace Engine
