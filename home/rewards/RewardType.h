#pragma once

#include <string>

namespace Nimbrel::Common {

// What a queued reward gives. The fly-in handles GOLD, GEM, PLAYER_TROPHIES and CHEST.
enum class RewardType {
    GOLD = 0,
    GEM = 1,
    PLAYER_XP = 2,
    PLAYER_LEVEL = 3,
    PLAYER_TROPHIES = 4,
    CHEST = 5,
    PART = 6,
    BALLOON = 7,
    HULL = 8,
    MOD = 9,
    UNLOCKABLE = 10,
};

std::string ToString(RewardType type);

} // namespace Nimbrel::Common
