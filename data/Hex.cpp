/*
 * Does hex coordinate arithmetic in uint32_t, where overflow wraps, and converts back to int32_t.
 * The two-argument constructor derives s so that q + r + s wraps to 0, and operator+ and AtOffset
 * build their results through it.
 */
#include "data/Hex.h"

namespace Hexagon {

namespace {
// Coordinates wrap on overflow instead of being undefined.
int32_t Wrap(uint32_t v) {
    return static_cast<int32_t>(v);
}
uint32_t U(int32_t v) {
    return static_cast<uint32_t>(v);
}
int32_t Add(int32_t a, int32_t b) {
    return Wrap(U(a) + U(b));
}
int32_t Mul(int32_t a, int32_t b) {
    return Wrap(U(a) * U(b));
}
int32_t Negate(int32_t a) {
    return Wrap(0u - U(a));
}
} // namespace

Hex::Hex(int32_t q_, int32_t r_) : q(q_), r(r_), s(Negate(Add(q_, r_))) {}

std::array<Hex, 6> Hex::directions() {
    return {right(), upRight(), upLeft(), left(), downLeft(), downRight()};
}

int32_t Hex::O() const {
    return Add(q, r >> 1);
}

// Inverse of O: for (2, -3), -3 >> 1 is -2, so q is 4, and O gives 4 - 2 = 2 again.
Hex Hex::AtOffset(int32_t x, int32_t y) {
    return Hex(Wrap(U(x) - U(y >> 1)), y);
}

bool Hex::Equals(const std::any& other) const {
    const Hex* h = std::any_cast<Hex>(&other);
    return h != nullptr && *this == *h;
}

int32_t Hex::Hash() const {
    // Keeps the low 16 bits of each: q 1, r 2 gives 131073. Coordinates 65536 apart collide.
    return Wrap((U(q) & 0xFFFFu) | (U(r) << 16));
}

std::string Hex::ToString() const {
    return std::to_string(q) + ", " + std::to_string(r);
}

Hex Hex::operator+(const Hex& other) const {
    return Hex(Add(q, other.q), Add(r, other.r));
}

Hex Hex::operator*(int32_t k) const {
    int32_t kq = Mul(k, q);
    int32_t kr = Mul(k, r);
    return Hex(kq, kr, Wrap(U(Negate(kq)) - U(kr)));
}

} // namespace Hexagon
