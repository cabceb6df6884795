#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Nimbrel {

// The backend's records of owned items and item kinds, as the backend layer fills them.

struct ItemInstance {
    std::string ItemId;
    std::string ItemInstanceId;
    std::string ItemClass;
    std::string DisplayName;
    std::string CatalogVersion;
    std::optional<int> RemainingUses;                             // the size of a stack
    std::optional<std::map<std::string, std::string>> CustomData; // "level" holds the item's level
    bool operator==(const ItemInstance&) const = default;
};

// Currency lists keep the service's order: a pack credits its first currency.
using CurrencyAmounts = std::vector<std::pair<std::string, uint32_t>>;

struct CatalogItemBundleInfo {
    std::vector<std::string> BundledItems;
    CurrencyAmounts BundledVirtualCurrencies;
    bool operator==(const CatalogItemBundleInfo&) const = default;
};

struct CatalogItemContainerInfo {
    std::vector<std::string> ItemContents;
    CurrencyAmounts VirtualCurrencyContents;
    std::string KeyItemId;
    bool operator==(const CatalogItemContainerInfo&) const = default;
};

struct CatalogItem {
    std::string ItemId;
    std::string ItemClass;
    std::string CatalogVersion;
    std::string DisplayName;
    std::string Description;
    std::vector<std::string> Tags;
    std::map<std::string, uint32_t> VirtualCurrencyPrices;
    std::string CustomData; // JSON text, such as a chest's arena and type
    std::optional<CatalogItemBundleInfo> Bundle;
    std::optional<CatalogItemContainerInfo> Container;
    bool operator==(const CatalogItem&) const = default;
};

} // namespace Nimbrel
