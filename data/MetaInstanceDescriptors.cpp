/*
 * Links parts to the items they build, for hulls, skills and mods alike. A part's ProductItemId
 * equals the ItemId of those items, and each public method hands its own pair of maps to a shared
 * template that follows this link. The templates compare record values rather than look up keys,
 * because the maps are keyed by instance id.
 */
#include "data/MetaInstanceDescriptors.h"

namespace Nimbrel {

namespace {
// If several parts share a product, the lowest map key wins, since std::map iterates in key order.
template <class Parts> std::string PartInstanceId(const Parts& parts, const std::string& productItemId) {
    for (const auto& [id, part] : parts)
        if (part.ProductItemId == productItemId)
            return part.ItemInstanceId;
    return {};
}

template <class Parts, class Items, class Part>
void UpdatePartQuantity(Parts& parts, Items& items, const Part& part) {
    // The part is read again after the erase, so the argument has to live outside this map.
    if (part.NumberOfParts <= 0)
        parts.erase(part.ItemInstanceId);
    else
        parts[part.ItemInstanceId] = part;
    // Runs after a removal too: a part that drops to 0 leaves the map, and two hulls of its
    // product both show 0.
    for (auto& [id, item] : items)
        if (item.ItemId == part.ProductItemId)
            item.NumberOfParts = part.NumberOfParts;
}
} // namespace

std::string MetaInstanceDescriptors::GetHullPartInstanceID(const DataModels::MetaHullInstance& hull) const {
    return PartInstanceId(metaPartHullInstances, hull.ItemId);
}
std::string
MetaInstanceDescriptors::GetSkillPartInstanceID(const DataModels::MetaSkillInstance& skill) const {
    return PartInstanceId(metaPartSkillInstances, skill.ItemId);
}
std::string MetaInstanceDescriptors::GetModPartInstanceID(const DataModels::MetaModInstance& mod) const {
    return PartInstanceId(metaPartModInstances, mod.ItemId);
}

void MetaInstanceDescriptors::UpdateHullPartQuantity(const DataModels::MetaHullPartInstance& part) {
    UpdatePartQuantity(metaPartHullInstances, metaHullInstances, part);
}
void MetaInstanceDescriptors::UpdateSkillPartQuantity(const DataModels::MetaSkillPartInstance& part) {
    UpdatePartQuantity(metaPartSkillInstances, metaSkillInstances, part);
}
void MetaInstanceDescriptors::UpdateModPartQuantity(const DataModels::MetaModPartInstance& part) {
    UpdatePartQuantity(metaPartModInstances, metaModInstances, part);
}

} // namespace Nimbrel
