#pragma once

#include "data/BackendItems.h"
#include "platform/JsonFields.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Nimbrel::PlayFab {

enum class ChestDropItemIdType { ItemId = 0, TableId = 1 };
NIMBREL_JSON_ENUM(ChestDropItemIdType, ItemId, TableId)

struct DropAmountData {
    int min = 0;
    int max = 0;
    NIMBREL_JSON_FIELDS(DropAmountData, min, max)
    bool operator==(const DropAmountData&) const = default;
};

// An item id, or a drop table with its entries in Items.
struct ChestDropItem {
    std::string ItemId;
    int Weight = 0;
    ChestDropItemIdType Type = ChestDropItemIdType::ItemId;
    std::vector<ChestDropItem> Items;
    NIMBREL_JSON_FIELDS(ChestDropItem, ItemId, Weight, Type, Items)
    bool operator==(const ChestDropItem&) const = default;
};

// What a chest may hold. The two currency maps are both present or both absent.
struct ChestRewards {
    std::optional<std::map<std::string, int>> currencies;
    std::optional<std::map<std::string, DropAmountData>> currenciesQuantity;
    std::vector<ChestDropItem> chestDropItems;
    std::vector<DropAmountData> dropAmount; // one per drop entry, same order
    bool operator==(const ChestRewards&) const = default;
};

// A stack changed by an opening and the number granted into it.
struct ItemModified {
    std::string ItemInstanceId;
    int Count = 0;
    NIMBREL_JSON_FIELDS(ItemModified, ItemInstanceId, Count)
    bool operator==(const ItemModified&) const = default;
};

// The service's unlock-container result.
struct UnlockContainerItemResult {
    std::vector<ItemInstance> GrantedItems; // a granted stack carries its new total
    std::string UnlockedItemInstanceId;
    std::string UnlockedWithItemInstanceId;
    std::optional<CurrencyAmounts> VirtualCurrency; // in the answer's order
    bool operator==(const UnlockContainerItemResult&) const = default;
};

struct UnlockChestResult {
    UnlockContainerItemResult UnlockResult;
    std::vector<ItemModified> ItemsModified;
    int RequiredKeys = 0; // 0 when the script did not say
    bool operator==(const UnlockChestResult&) const = default;
};

} // namespace Nimbrel::PlayFab
