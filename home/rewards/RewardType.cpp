/*
 * Maps a RewardType to the text used in log messages, such as the errors RewardsHandler writes for
 * a missing template.
 */
#include "home/rewards/RewardType.h"

namespace Nimbrel::Common {

std::string ToString(RewardType type) {
    // There is no default label, so a compiler that checks enum switches can point out an
    // enumerator added without a case.
    switch (type) {
    case RewardType::GOLD:
        return "GOLD";
    case RewardType::GEM:
        return "GEM";
    case RewardType::PLAYER_XP:
        return "PLAYER_XP";
    case RewardType::PLAYER_LEVEL:
        return "PLAYER_LEVEL";
    case RewardType::PLAYER_TROPHIES:
        return "PLAYER_TROPHIES";
    case RewardType::CHEST:
        return "CHEST";
    case RewardType::PART:
        return "PART";
    case RewardType::BALLOON:
        return "BALLOON";
    case RewardType::HULL:
        return "HULL";
    case RewardType::MOD:
        return "MOD";
    case RewardType::UNLOCKABLE:
        return "UNLOCKABLE";
    }
    // Reached only by a value that matches no case: 42 cast to RewardType gives "42".
    return std::to_string(static_cast<int>(type));
}

} // namespace Nimbrel::Common
