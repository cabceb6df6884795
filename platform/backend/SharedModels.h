#pragma once

#include "platform/JsonFields.h"
#include "platform/JsonValue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Records that several of the service's calls share. Keys are the service's own; dates are its
// ISO-8601 UTC text. Fields the service may leave out are optional where callers tell the two apart.

namespace Platform::Backend {

struct ItemInstance {
    std::string ItemId;
    std::string ItemInstanceId;
    std::string ItemClass;
    std::string CatalogVersion;
    std::string DisplayName;
    std::optional<std::string> PurchaseDate;
    std::optional<std::string> Expiration;
    std::optional<int> RemainingUses; // the size of a stack
    std::optional<int> UsesIncrementedBy;
    std::string UnitCurrency;
    std::uint32_t UnitPrice = 0;
    std::string Annotation;
    std::optional<std::vector<std::string>> BundleContents;
    std::string BundleParent;
    std::optional<std::map<std::string, std::string>> CustomData;
    NIMBREL_JSON_FIELDS(ItemInstance, ItemId, ItemInstanceId, ItemClass, CatalogVersion, DisplayName,
                        PurchaseDate, Expiration, RemainingUses, UsesIncrementedBy, UnitCurrency, UnitPrice,
                        Annotation, BundleContents, BundleParent, CustomData)
    bool operator==(const ItemInstance&) const = default;
};

struct CatalogItemConsumableInfo {
    std::optional<std::uint32_t> UsageCount;
    std::optional<std::uint32_t> UsagePeriod;
    std::string UsagePeriodGroup;
    NIMBREL_JSON_FIELDS(CatalogItemConsumableInfo, UsageCount, UsagePeriod, UsagePeriodGroup)
    bool operator==(const CatalogItemConsumableInfo&) const = default;
};

// Currency lists keep the answer's key order: a pack credits its first currency.
struct CatalogItemContainerInfo {
    std::vector<std::string> ItemContents;
    std::string KeyItemId;
    std::vector<std::string> ResultTableContents;
    OrderedMap<std::uint32_t> VirtualCurrencyContents;
    NIMBREL_JSON_FIELDS(CatalogItemContainerInfo, ItemContents, KeyItemId, ResultTableContents,
                        VirtualCurrencyContents)
    bool operator==(const CatalogItemContainerInfo&) const = default;
};

struct CatalogItemBundleInfo {
    std::vector<std::string> BundledItems;
    std::vector<std::string> BundledResultTables;
    OrderedMap<std::uint32_t> BundledVirtualCurrencies;
    NIMBREL_JSON_FIELDS(CatalogItemBundleInfo, BundledItems, BundledResultTables, BundledVirtualCurrencies)
    bool operator==(const CatalogItemBundleInfo&) const = default;
};

struct CatalogItem {
    std::string ItemId;
    std::string ItemClass;
    std::string CatalogVersion;
    std::string DisplayName;
    std::string Description;
    std::map<std::string, std::uint32_t> VirtualCurrencyPrices;
    std::map<std::string, std::uint32_t> RealCurrencyPrices;
    std::vector<std::string> Tags;
    std::string CustomData; // JSON text
    std::optional<CatalogItemConsumableInfo> Consumable;
    std::optional<CatalogItemContainerInfo> Container;
    std::optional<CatalogItemBundleInfo> Bundle;
    bool CanBecomeCharacter = false;
    bool IsStackable = false;
    bool IsTradable = false;
    std::string ItemImageUrl;
    bool IsLimitedEdition = false;
    int InitialLimitedEditionCount = 0;
    NIMBREL_JSON_FIELDS(CatalogItem, ItemId, ItemClass, CatalogVersion, DisplayName, Description,
                        VirtualCurrencyPrices, RealCurrencyPrices, Tags, CustomData, Consumable, Container,
                        Bundle, CanBecomeCharacter, IsStackable, IsTradable, ItemImageUrl, IsLimitedEdition,
                        InitialLimitedEditionCount)
    bool operator==(const CatalogItem&) const = default;
};

struct StoreItem {
    std::string ItemId;
    std::map<std::string, std::uint32_t> VirtualCurrencyPrices;
    std::map<std::string, std::uint32_t> RealCurrencyPrices;
    std::optional<JsonValue> CustomData;
    std::optional<std::uint32_t> DisplayPosition;
    NIMBREL_JSON_FIELDS(StoreItem, ItemId, VirtualCurrencyPrices, RealCurrencyPrices, CustomData,
                        DisplayPosition)
    bool operator==(const StoreItem&) const = default;
};

struct StatisticValue {
    std::string StatisticName;
    int Value = 0;
    std::uint32_t Version = 0;
    NIMBREL_JSON_FIELDS(StatisticValue, StatisticName, Value, Version)
    bool operator==(const StatisticValue&) const = default;
};

struct UserDataRecord {
    std::string Value;
    std::string LastUpdated;
    std::string Permission; // "Private" or "Public"
    NIMBREL_JSON_FIELDS(UserDataRecord, Value, LastUpdated, Permission)
    bool operator==(const UserDataRecord&) const = default;
};

struct VirtualCurrencyRechargeTime {
    int SecondsToRecharge = 0;
    std::string RechargeTime;
    int RechargeMax = 0;
    NIMBREL_JSON_FIELDS(VirtualCurrencyRechargeTime, SecondsToRecharge, RechargeTime, RechargeMax)
    bool operator==(const VirtualCurrencyRechargeTime&) const = default;
};

struct PlayerProfileModel {
    std::string PlayerId;
    std::string TitleId;
    std::optional<std::string> DisplayName; // an empty name is still a name
    std::optional<std::string> Created;
    std::optional<std::string> LastLogin;
    std::optional<std::string> BannedUntil;
    std::string AvatarUrl;
    NIMBREL_JSON_FIELDS(PlayerProfileModel, PlayerId, TitleId, DisplayName, Created, LastLogin, BannedUntil,
                        AvatarUrl)
    bool operator==(const PlayerProfileModel&) const = default;
};

// Which profile fields an answer carries; the service shows the display name by default.
struct PlayerProfileViewConstraints {
    bool ShowDisplayName = false;
    bool ShowAvatarUrl = false;
    bool ShowCreated = false;
    bool ShowLastLogin = false;
    bool ShowBannedUntil = false;
    bool ShowStatistics = false;
    NIMBREL_JSON_FIELDS(PlayerProfileViewConstraints, ShowDisplayName, ShowAvatarUrl, ShowCreated,
                        ShowLastLogin, ShowBannedUntil, ShowStatistics)
    bool operator==(const PlayerProfileViewConstraints&) const = default;
};

} // namespace Platform::Backend
