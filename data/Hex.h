#pragma once

#include "platform/JsonFields.h"

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Hexagon {

// Cube coordinate of one board hex. Equality and hash look at q and r only.
struct Hex {
    int32_t q = 0;
    int32_t r = 0;
    int32_t s = 0;

    Hex() = default;
    Hex(int32_t q_, int32_t r_);
    Hex(int32_t q_, int32_t r_, int32_t s_) : q(q_), r(r_), s(s_) {}

    static Hex zero() { return {0, 0, 0}; }
    static Hex right() { return {1, 0, -1}; }
    static Hex upRight() { return {1, -1, 0}; }
    static Hex upLeft() { return {0, -1, 1}; }
    static Hex left() { return {-1, 0, 1}; }
    static Hex downLeft() { return {-1, 1, 0}; }
    static Hex downRight() { return {0, 1, -1}; }
    // Index order is the one hull shape directions and ring walks rely on.
    static std::array<Hex, 6> directions();

    // Offset column; r >> 1 is an arithmetic shift, so odd negative rows round down.
    int32_t O() const;
    static Hex AtOffset(int32_t x, int32_t y);

    // False for an object that holds no Hex.
    bool Equals(const std::any& other) const;
    int32_t Hash() const;
    std::string ToString() const;

    bool operator==(const Hex& other) const { return q == other.q && r == other.r; }
    Hex operator+(const Hex& other) const;
    Hex operator*(int32_t k) const;

    // Serialized by name, q, r and s in this order.
    NIMBREL_JSON_FIELDS(Hex, q, r, s)
};

} // namespace Hexagon

template <> struct std::hash<Hexagon::Hex> {
    std::size_t operator()(const Hexagon::Hex& h) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(h.Hash()));
    }
};
