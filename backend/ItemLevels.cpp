/*
 * Reads an item's level and uses it to pick entries from tables indexed from zero. LevelOf and
 * IsMaxLevel supply the values that CostOf and the Apply methods work from, so an instance's
 * ItemId, Level and IsMaxLevel must be set before its statistics are applied.
 */
#include "backend/ItemLevels.h"

#include "engine/Log.h"

#include <charconv>

namespace Nimbrel::PlayFab {

namespace {
// Returns a copy of the entry for a level counted from 1, so level 3 reads index 2. A missing
// entry gives a default-built T and a warning in which "what" names the table.
template <class T>
T Lookup(const LevelTable<T>& table, int level, const std::string& itemId, const char* what) {
    if (const T* found = table.Find(level - 1, itemId))
        return *found;
    Engine::Log::Warning(std::string("No ") + what + " for " + itemId + " at level " + std::to_string(level));
    return T{};
}
} // namespace

int ItemLevels::LevelOf(const ItemInstance& instance) {
    if (!instance.CustomData)
        return 1;
    auto it = instance.CustomData->find("level");
    if (it == instance.CustomData->end())
        return 1;
    int level = 0;
    const std::string& text = it->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    // The whole text must be a number of at least 1: "4" gives 4, while "4a", "0", an empty text
    // or an overflowing number falls back to 1. Later lookups subtract 1, so a lower level would
    // give a negative index.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || level < 1) {
        Engine::Log::Warning("Item " + instance.ItemId + " has no valid level: " + text);
        return 1;
    }
    return level;
}

bool ItemLevels::IsMaxLevel(const LevelMetaCraftInfoDictionary& craft, const std::string& itemId, int level) {
    // Index "level" holds the table of the next level: an item at level 4 is at its maximum when
    // index 4 has no entry for it.
    return craft.Find(level, itemId) == nullptr;
}

DataModels::CraftInfo ItemLevels::CostOf(const LevelMetaCraftInfoDictionary& craft, const std::string& itemId,
                                         int level, bool isMaxLevel) {
    // At level 3 this reads index 3, the cost of reaching level 4; at the maximum it reads index
    // 0. A missing entry gives an empty cost without a warning.
    const DataModels::CraftInfo* cost = craft.Find(isMaxLevel ? 0 : level, itemId);
    return cost ? *cost : DataModels::CraftInfo{};
}

void ItemLevels::ApplyHullStats(DataModels::MetaHullInstance& hull, const PlayFabDataAssets& assets) {
    hull.CurrentMetaShapeInfo = Lookup(*assets.metaShapes, hull.Level, hull.ItemId, "hull statistics");
    // At the maximum the current statistics are copied, which avoids a lookup past the last level
    // and its warning. They must therefore be assigned first.
    hull.NextMetaShapeInfo = hull.IsMaxLevel
                                 ? hull.CurrentMetaShapeInfo
                                 : Lookup(*assets.metaShapes, hull.Level + 1, hull.ItemId, "hull statistics");
}

void ItemLevels::ApplySkillStats(DataModels::MetaSkillInstance& skill, const PlayFabDataAssets& assets) {
    skill.CurrentMetaBalloonInfo =
        Lookup(*assets.metaBalloons, skill.Level, skill.ItemId, "balloon statistics");
    // The in-game info is optional: a missing entry clears it without a warning, so a value from
    // an earlier call cannot linger.
    if (const auto* info = assets.gameBalloons->Find(skill.Level - 1, skill.ItemId))
        skill.CurrentGameSkillInfo = *info;
    else
        skill.CurrentGameSkillInfo.reset();
    if (skill.IsMaxLevel) {
        skill.NextMetaBalloonInfo = skill.CurrentMetaBalloonInfo;
        skill.NextGameSkillInfo = skill.CurrentGameSkillInfo;
        return;
    }
    skill.NextMetaBalloonInfo =
        Lookup(*assets.metaBalloons, skill.Level + 1, skill.ItemId, "balloon statistics");
    // Index Level is the next level's table: a skill at level 2 took its current info from index 1
    // and takes the next from index 2.
    if (const auto* info = assets.gameBalloons->Find(skill.Level, skill.ItemId))
        skill.NextGameSkillInfo = *info;
    else
        skill.NextGameSkillInfo.reset();
}

// Works as ApplyHullStats does, on the mod tables.
void ItemLevels::ApplyModStats(DataModels::MetaModInstance& mod, const PlayFabDataAssets& assets) {
    mod.CurrentMetaModInfo = Lookup(*assets.metaMods, mod.Level, mod.ItemId, "mod statistics");
    mod.NextMetaModInfo = mod.IsMaxLevel
                              ? mod.CurrentMetaModInfo
                              : Lookup(*assets.metaMods, mod.Level + 1, mod.ItemId, "mod statistics");
}

} // namespace Nimbrel::PlayFab
