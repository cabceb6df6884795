/*
 * Defines the records for owned hulls, skills, mods, their parts and materials. Items carry the
 * data of their current and next level, while part records carry the current data and a
 * ProductItemId that ties them to the item they build. The types share member names on purpose:
 * the templates that check costs and update counts work on whichever record has those names,
 * without a common base class. Renaming a member in one struct therefore breaks those templates
 * for it.
 */
#pragma once

#include "data/ItemStats.h"
#include "data/ModuleStats.h"
#include "data/SkillInfo.h"

#include <optional>
#include <string>

namespace Nimbrel::DataModels {

// Owned items: the backend's instance joined with the statistics of its level.
// An empty ItemInstanceId means the record holds no item.

struct MetaHullInstance {
    std::string ItemId;
    std::string ItemClass;
    std::string ItemInstanceId;
    // A copy of the count in the matching part record; MetaInstanceDescriptors rewrites it
    // whenever that part's quantity is updated.
    int NumberOfParts = 0;
    int EquippedSlot = -1;
    int Level = 1;
    // When set, CanUpgrade answers false whatever the parts and gold.
    bool IsMaxLevel = false;
    MetaShapeInfo CurrentMetaShapeInfo;
    MetaShapeInfo NextMetaShapeInfo;
    GameShapeInfo CurrentGameShapeInfo;
    // The type is qualified because the member has the same name and would otherwise hide it
    // inside the struct.
    DataModels::CraftInfo CraftInfo;

    bool IsNull() const { return ItemInstanceId.empty(); }
    // A goldAvailable below 0 ignores gold.
    bool CanUpgrade(int goldAvailable) const;
    // Compares every member, so a changed part count alone makes two records of the same item
    // unequal.
    bool operator==(const MetaHullInstance&) const = default;
};

struct MetaSkillInstance {
    std::string ItemId;
    std::string ItemClass;
    std::string ItemInstanceId;
    int NumberOfParts = 0;
    int EquippedSlot = -1;
    bool IsMaxLevel = false;
    int Level = 1;
    MetaBalloonInfo CurrentMetaBalloonInfo;
    MetaBalloonInfo NextMetaBalloonInfo;
    // Empty when no skill data is joined; GetModuleStats then returns the empty value of T instead
    // of failing.
    std::optional<SkillInfo> CurrentGameSkillInfo;
    std::optional<SkillInfo> NextGameSkillInfo;
    DataModels::CraftInfo CraftInfo;

    bool IsNull() const { return ItemInstanceId.empty(); }
    bool CanUpgrade(int goldAvailable) const;
    // T = NumericInfo or std::optional<NHitsInAreaInfo>.
    template <class T> T GetModuleStats(ModuleType type, bool useNextLevelInfo) const {
        // Both branches are members of the same type, so the choice binds by reference and the
        // skill is not copied.
        return ModuleStats<T>(useNextLevelInfo ? NextGameSkillInfo : CurrentGameSkillInfo, type);
    }
    bool operator==(const MetaSkillInstance&) const = default;
};

struct MetaModInstance {
    std::string ItemId;
    std::string ItemClass;
    std::string ItemInstanceId;
    int NumberOfParts = 0;
    int EquippedSlot = -1;
    bool IsMaxLevel = false;
    int Level = 1;
    MetaModInfo CurrentMetaModInfo;
    MetaModInfo NextMetaModInfo;
    DataModels::CraftInfo CraftInfo;

    bool IsNull() const { return ItemInstanceId.empty(); }
    bool CanUpgrade(int goldAvailable) const;
    bool operator==(const MetaModInstance&) const = default;
};

struct MetaHullPartInstance {
    std::string ItemId;
    std::string ItemClass;
    std::string ItemInstanceId;
    int NumberOfParts = 0;
    // Matched against the ItemId of hulls, not their ItemInstanceId, so one part record can serve
    // several owned hulls.
    std::string ProductItemId;
    MetaShapeInfo CurrentMetaShapeInfo;
    DataModels::CraftInfo CraftInfo;

    bool IsNull() const { return ItemInstanceId.empty(); }
    bool CanCraft(int goldAvailable) const;
    bool operator==(const MetaHullPartInstance&) const = default;
};

struct MetaSkillPartInstance {
    std::string ItemId;
    std::string ItemClass;
    std::string ItemInstanceId;
    int NumberOfParts = 0;
    std::string ProductItemId;
    MetaBalloonInfo CurrentMetaBalloonInfo;
    std::optional<SkillInfo> CurrentGameSkillInfo;
    DataModels::CraftInfo CraftInfo;

    bool IsNull() const { return ItemInstanceId.empty(); }
    bool CanCraft(int goldAvailable) const;
    // Takes no level flag, since a part holds only the current skill data.
    template <class T> T GetModuleStats(ModuleType type) const {
        return ModuleStats<T>(CurrentGameSkillInfo, type);
    }
    bool operator==(const MetaSkillPartInstance&) const = default;
};

struct MetaModPartInstance {
    std::string ItemId;
    std::string ItemClass;
    std::string ItemInstanceId;
    int NumberOfParts = 0;
    std::string ProductItemId;
    MetaModInfo CurrentMetaModInfo;
    DataModels::CraftInfo CraftInfo;

    bool IsNull() const { return ItemInstanceId.empty(); }
    bool CanCraft(int goldAvailable) const;
    bool operator==(const MetaModPartInstance&) const = default;
};

// Has no product, level or craft data, and so no affordability check.
struct MetaMaterialInstance {
    std::string ItemId;
    std::string ItemClass;
    std::string ItemInstanceId;
    int NumberOfParts = 0;

    bool IsNull() const { return ItemInstanceId.empty(); }
    bool operator==(const MetaMaterialInstance&) const = default;
};

} // namespace Nimbrel::DataModels
