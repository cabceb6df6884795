#include "tests/peers/BackendFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NimbrelBackendTest {
namespace {

using Attack = BackendFixture;

// Undoes mt19937_64's output tempering, as an attacker would.
uint64_t Untemper(uint64_t y) {
    y ^= y >> 43;
    y ^= (y << 37) & 0xFFF7EEE000000000ull;
    uint64_t x = y;
    for (int i = 0; i < 4; ++i)
        x = y ^ ((x << 17) & 0x71D67FFFEDA60000ull);
    y = x;
    x = y;
    for (int i = 0; i < 3; ++i)
        x = y ^ ((x >> 29) & 0x5555555555555555ull);
    return x;
}

uint64_t Temper(uint64_t x) {
    x ^= (x >> 29) & 0x5555555555555555ull;
    x ^= (x << 17) & 0x71D67FFFEDA60000ull;
    x ^= (x << 37) & 0xFFF7EEE000000000ull;
    return x ^ (x >> 43);
}

// The output that follows 312 consecutive untempered mt19937_64 outputs.
uint64_t NextOutput(const std::vector<uint64_t>& state) {
    const uint64_t y = (state[0] & 0xFFFFFFFF80000000ull) | (state[1] & 0x7FFFFFFFull);
    const uint64_t next = state[156] ^ (y >> 1) ^ ((y & 1) ? 0xB5026F5AA96619E9ull : 0);
    return Temper(next);
}

TEST(AttackTools, TheUntemperingInvertsTheTempering) {
    for (uint64_t x : {0ull, 1ull, 0xFFFFFFFFFFFFFFFFull, 0x0123456789ABCDEFull})
        EXPECT_EQ(Untemper(Temper(x)), x);
}

// 312 throw-away accounts must not tell the next account's id (nor the seeds drawn beside them).
TEST_F(Attack, PlayerIdsCannotBePredictedFromEarlierIds) {
    std::vector<uint64_t> state;
    for (int i = 0; i < 312; ++i) {
        Player player = Login("throw-away-" + std::to_string(i), false);
        ASSERT_EQ(player.Id.size(), 16u);
        state.push_back(Untemper(std::stoull(player.Id, nullptr, 16)));
    }
    const uint64_t predicted = NextOutput(state);
    Player victim = Login("victim", false);
    EXPECT_NE(std::stoull(victim.Id, nullptr, 16), predicted);
    // The service goes on serving: a normal login and a bootstrap succeed.
    Player normal = Login("normal-player");
    EXPECT_FALSE(normal.Ticket.empty());
}

} // namespace
} // namespace NimbrelBackendTest
