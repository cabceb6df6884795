/*
 * Derives the figures of an assembled nimbrel from its hull, skill and modifiers. Base values come
 * from the hull's shape or from the skill's modules, and mods add to or lower them through
 * GetNimbModStats. Everything is computed on each call from the current level's data, so there is
 * no cached total to refresh.
 */
#include "data/MetaNimbrelInstance.h"

#include <algorithm>
#include <optional>

namespace Nimbrel::DataModels {

using NimbrelServer::CommandData::Incoming::NHitsInAreaInfo;
using NimbrelServer::CommandData::Incoming::NumericInfo;

// Without a hull the answer is false even if a mod or the skill could be upgraded. The -1 passed
// below leaves gold out of the check.
bool MetaNimbrelInstance::CanUpgrade() const {
    if (IsNull())
        return false;
    for (const auto& mod : Modifiers)
        if (mod.CanUpgrade(-1))
            return true;
    return HullInstance.CanUpgrade(-1) || SkillInstance.CanUpgrade(-1);
}

// A missing hull gives capacity 0, so any positive load is overweight. With capacity 10, skill
// weight 6 and mods of 3 and 1, the load is 10 and the result false.
bool MetaNimbrelInstance::IsOverweight() const {
    int capacity = HullInstance.IsNull() ? 0 : HullInstance.CurrentMetaShapeInfo.maxWeight;
    int load = SkillInstance.IsNull() ? 0 : SkillInstance.CurrentMetaBalloonInfo.weight;
    for (const auto& mod : Modifiers)
        load += mod.CurrentMetaModInfo.weight;
    return load > capacity;
}

// Copies of the same mod stack: two with effect 2 give 4. No match gives 0.
int MetaNimbrelInstance::GetNimbModStats(const std::string& modItemId) const {
    int sum = 0;
    for (const auto& mod : Modifiers)
        if (mod.ItemId == modItemId)
            sum += mod.CurrentMetaModInfo.effect;
    return sum;
}

int MetaNimbrelInstance::GetNimbTotalStats(NimbrelStatType type) const {
    switch (type) {
    case NimbrelStatType::SPEED:
        return HullInstance.CurrentMetaShapeInfo.speed + GetNimbModStats("mod-speed");
    case NimbrelStatType::TILES:
        return HullInstance.CurrentMetaShapeInfo.tiles + GetNimbModStats("mod-tiles");
    // Energy is a cost, so mods are subtracted: 3 with mods worth 5 gives -2, raised to 1. A skill
    // without an energy module also ends at 1.
    case NimbrelStatType::ENERGY: {
        int energy = SkillInstance.GetModuleStats<NumericInfo>(ModuleType::energy, false).number;
        // The energy cost never falls below 1, however many energy mods.
        return std::max(1, energy - GetNimbModStats("mod-energy"));
    }
    case NimbrelStatType::AMMO:
        return SkillInstance.GetModuleStats<NumericInfo>(ModuleType::activations, false).number +
               GetNimbModStats("mod-ammo");
    case NimbrelStatType::HITS:
    case NimbrelStatType::REVEALS: {
        auto hits =
            SkillInstance.GetModuleStats<std::optional<NHitsInAreaInfo>>(ModuleType::nHitsInArea, false);
        // Chain lightning counts only when the first lookup gave no value, so the two numbers are
        // never added.
        if (!hits)
            hits = SkillInstance.GetModuleStats<std::optional<NHitsInAreaInfo>>(ModuleType::chainLightning,
                                                                                false);
        return hits ? hits->number : 0;
    }
    }
    return 0;
}

} // namespace Nimbrel::DataModels
