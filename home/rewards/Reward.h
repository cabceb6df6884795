#pragma once

#include "data/BackendItems.h"
#include "home/rewards/RewardType.h"

#include <optional>
#include <string>

namespace Nimbrel::Common {

// Gold or gems won: the balance after the reward and the amount won.
struct RewardCurrency {
    std::string id; // "GO" or "GE"
    int delta = 0;
    int total = 0;

    bool operator==(const RewardCurrency&) const = default;
};

// A statistic's change, such as "Trophies": the value after the reward and the change.
struct Statistic {
    std::string id;
    int delta = 0;
    int value = 0;

    bool operator==(const Statistic&) const = default;
};

// An item won, such as a chest; amount is -1 when not given.
struct RewardItem {
    ItemInstance itemInstance;
    std::optional<CatalogItem> catalogItem;
    int amount = -1;
    bool isMaterial = false;

    static RewardItem Of(ItemInstance instance, int amount, bool isMaterial) {
        return {std::move(instance), std::nullopt, amount, isMaterial};
    }
    static RewardItem Of(ItemInstance instance, CatalogItem catalogItem) {
        return {std::move(instance), std::move(catalogItem), -1, false};
    }
    bool operator==(const RewardItem&) const = default;
};

// One queued reward: its type and the one record its type carries.
struct Reward {
    RewardType type = RewardType::GOLD;
    std::optional<RewardCurrency> currency;
    std::optional<Statistic> statistic;
    std::optional<RewardItem> item;

    static Reward Of(RewardType type, RewardCurrency currency) { return {type, std::move(currency), {}, {}}; }
    static Reward Of(RewardType type, Statistic statistic) { return {type, {}, std::move(statistic), {}}; }
    static Reward Of(RewardType type, RewardItem item) { return {type, {}, {}, std::move(item)}; }
    bool operator==(const Reward&) const = default;
};

} // namespace Nimbrel::Common
