#pragma once

#include "backend/PlayFabDataAssets.h"
#include "data/BackendItems.h"

#include <string>

namespace Nimbrel::PlayFab {

// Item levels and the per-level tables: the table of level L sits at index L - 1, and the cost of
// the next upgrade of an item at level L in the craft table of level L + 1.
class ItemLevels {
public:
    // The custom-data "level" as an integer; 1 without one, and 1 (with a warning) when not a number.
    static int LevelOf(const ItemInstance& instance);
    // No craft table of level L + 1, or no entry in it for the item.
    static bool IsMaxLevel(const LevelMetaCraftInfoDictionary& craft, const std::string& itemId, int level);
    // The level-1 crafting cost at the maximum level, else the cost of the next upgrade.
    static DataModels::CraftInfo CostOf(const LevelMetaCraftInfoDictionary& craft, const std::string& itemId,
                                        int level, bool isMaxLevel);

    // Current statistics from level L, next ones from L + 1 (the current ones at the maximum level).
    // Missing entries leave the statistics empty and are logged.
    static void ApplyHullStats(DataModels::MetaHullInstance& hull, const PlayFabDataAssets& assets);
    static void ApplySkillStats(DataModels::MetaSkillInstance& skill, const PlayFabDataAssets& assets);
    static void ApplyModStats(DataModels::MetaModInstance& mod, const PlayFabDataAssets& assets);
};

} // namespace Nimbrel::PlayFab
