#pragma once

#include "backend/ChestRecords.h"

#include <string>

namespace Nimbrel::Chest {

// What a purchase or a chest gives: an item id or currency code and its quantity range.
struct ItemBundle {
    std::string itemId;
    PlayFab::DropAmountData amount;
    bool operator==(const ItemBundle&) const = default;
};

// One entry of a chest's drop table with the quantity range of that entry.
struct ChestDropBundle {
    PlayFab::ChestDropItem item;
    PlayFab::DropAmountData amount;
    bool operator==(const ChestDropBundle&) const = default;
};

} // namespace Nimbrel::Chest
