/*
 * Fixes the arithmetic of the hex coordinates: q and r identify a hex, while s is a derived third
 * value that a caller may also pass in. Equality and hashing leave s out, and sums and products
 * compute it anew from q and r. Offset columns convert to and from q with a shift of the row.
 */
#include "data/Hex.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

using Hexagon::Hex;

namespace {
// Compares the three numbers one by one, because Hex equality would let a wrong s pass.
void ExpectCube(const Hex& h, int q, int r, int s) {
    EXPECT_EQ(h.q, q);
    EXPECT_EQ(h.r, r);
    EXPECT_EQ(h.s, s);
}
} // namespace

TEST(Hex, EqualityAndHashIgnoreS) {
    Hex a(3, -1);
    Hex b(3, -1, 7);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_TRUE(a.Equals(std::any(b)));
    EXPECT_FALSE(a.Equals(std::any(3)));
    EXPECT_FALSE(a.Equals(std::any()));

    Hex c(1, 0);
    // 65537 is 65536 + 1, so its low 16 bits equal those of 1 and the hashes collide. Equality
    // must still tell the two apart. The set below therefore holds c, d, and a single entry for a
    // and b.
    Hex d(65537, 0);
    EXPECT_EQ(c.Hash(), d.Hash());
    EXPECT_NE(c, d);
    std::unordered_set<Hex> set{c, d, a, b};
    EXPECT_EQ(set.size(), 3u);

    // The hash keeps r in the upper 16 bits and the low 16 bits of q below it, so q = -1 gives
    // 0xFFFF.
    EXPECT_EQ(Hex(0, 1).Hash(), 1 << 16);
    EXPECT_EQ(Hex(-1, 0).Hash(), 0xFFFF);
}

TEST(Hex, DirectionsInTheirOrder) {
    auto dirs = Hex::directions();
    const int expected[6][3] = {{1, 0, -1}, {1, -1, 0}, {0, -1, 1}, {-1, 0, 1}, {-1, 1, 0}, {0, 1, -1}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ExpectCube(dirs[static_cast<std::size_t>(i)], expected[i][0], expected[i][1], expected[i][2]);
    }
    ExpectCube(Hex::zero(), 0, 0, 0);
    EXPECT_EQ(dirs[0], Hex::right());
    EXPECT_EQ(dirs[5], Hex::downRight());
}

TEST(Hex, OffsetUsesAnArithmeticShiftAndRoundTrips) {
    // The column is q plus r shifted right by one, rounding down: -1 gives -1 and -3 gives -2.
    // Division would round towards zero and give 0 and -1. For (2, 3) it is 2 + 1 = 3.
    EXPECT_EQ(Hex(0, -1).O(), -1);
    EXPECT_EQ(Hex(0, -3).O(), -2);
    EXPECT_EQ(Hex(2, 3).O(), 3);
    ExpectCube(Hex::AtOffset(-1, -1), 0, -1, 1);
    // The range covers odd and even rows on both sides of zero, where the rounding differs.
    for (int q = -4; q <= 4; ++q)
        for (int r = -5; r <= 5; ++r) {
            Hex h(q, r);
            Hex back = Hex::AtOffset(h.O(), h.r);
            SCOPED_TRACE(h.ToString());
            ExpectCube(back, h.q, h.r, h.s);
        }
}

TEST(Hex, ArithmeticRecomputesSAndWraps) {
    ExpectCube(Hex(1, 0, -1) * 3, 3, 0, -3);
    ExpectCube(Hex::upRight() + Hex::left(), 0, -1, 1);
    // The stored 99 and 5 are ignored: s is -(1 + 2) = -3, not 104.
    ExpectCube(Hex(1, 2, 99) + Hex(0, 0, 5), 1, 2, -3);
    // Adding 1 to the largest 32-bit value has to wrap to the smallest.
    Hex big(std::numeric_limits<int32_t>::max(), 0);
    EXPECT_EQ((big + Hex(1, 0)).q, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Hex(2, -1).ToString(), "2, -1");
}
