#pragma once

#include "data/BackendItems.h"

#include <optional>
#include <string>

namespace Nimbrel::PlayFab {

struct VirtualCurrency {
    std::string id;
    int balance = 0;
    bool operator==(const VirtualCurrency&) const = default;
};

// One level's reward as the server granted it: an item or a currency.
struct LevelUpRewardResult {
    int level = 0;
    std::optional<ItemInstance> reward;
    std::optional<VirtualCurrency> currency;
    int amount = 0;
    bool operator==(const LevelUpRewardResult&) const = default;
};

struct CheckLevelUpResult {
    int level = 0;
    std::optional<LevelUpRewardResult> levelUpRewards; // none without a new level
    bool operator==(const CheckLevelUpResult&) const = default;
};

} // namespace Nimbrel::PlayFab
