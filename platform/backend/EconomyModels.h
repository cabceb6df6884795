#pragma once

#include "platform/backend/SharedModels.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Backend {

struct GetStoreItemsRequest {
    std::string StoreId;
    std::optional<std::string> CatalogVersion; // none: the primary catalog
    NIMBREL_JSON_FIELDS(GetStoreItemsRequest, StoreId, CatalogVersion)
    bool operator==(const GetStoreItemsRequest&) const = default;
};

struct StoreMarketingModel {
    std::string DisplayName;
    std::string Description;
    std::optional<JsonValue> Metadata;
    NIMBREL_JSON_FIELDS(StoreMarketingModel, DisplayName, Description, Metadata)
    bool operator==(const StoreMarketingModel&) const = default;
};

struct GetStoreItemsResult {
    std::string StoreId; // answers are matched to their requests on it
    std::string CatalogVersion;
    std::string Source;
    std::optional<StoreMarketingModel> MarketingData;
    std::vector<StoreItem> Store;
    NIMBREL_JSON_FIELDS(GetStoreItemsResult, StoreId, CatalogVersion, Source, MarketingData, Store)
    bool operator==(const GetStoreItemsResult&) const = default;
};

// The price is the one the player was shown; the service refuses it when it changed.
struct PurchaseItemRequest {
    std::string ItemId;
    std::string VirtualCurrency;
    int Price = 0;
    std::optional<std::string> StoreId;
    std::optional<std::string> CatalogVersion;
    std::optional<std::string> CharacterId;
    NIMBREL_JSON_FIELDS(PurchaseItemRequest, ItemId, VirtualCurrency, Price, StoreId, CatalogVersion,
                        CharacterId)
    bool operator==(const PurchaseItemRequest&) const = default;
};

struct PurchaseItemResult {
    std::vector<ItemInstance> Items; // what was granted; a bundle gives several
    NIMBREL_JSON_FIELDS(PurchaseItemResult, Items)
    bool operator==(const PurchaseItemResult&) const = default;
};

struct GetCatalogItemsRequest {
    std::optional<std::string> CatalogVersion; // none: the primary catalog
    NIMBREL_JSON_FIELDS(GetCatalogItemsRequest, CatalogVersion)
    bool operator==(const GetCatalogItemsRequest&) const = default;
};

struct GetCatalogItemsResult {
    std::vector<CatalogItem> Catalog;
    NIMBREL_JSON_FIELDS(GetCatalogItemsResult, Catalog)
    bool operator==(const GetCatalogItemsResult&) const = default;
};

struct GetUserInventoryRequest {
    NIMBREL_JSON_FIELDS(GetUserInventoryRequest)
    bool operator==(const GetUserInventoryRequest&) const = default;
};

struct GetUserInventoryResult {
    std::vector<ItemInstance> Inventory;
    std::map<std::string, int> VirtualCurrency;
    std::map<std::string, VirtualCurrencyRechargeTime> VirtualCurrencyRechargeTimes;
    NIMBREL_JSON_FIELDS(GetUserInventoryResult, Inventory, VirtualCurrency, VirtualCurrencyRechargeTimes)
    bool operator==(const GetUserInventoryResult&) const = default;
};

} // namespace Platform::Backend
