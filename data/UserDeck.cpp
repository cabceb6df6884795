/*
 * Keeps the resolved deck records in step with item changes and finds which entry holds an
 * instance. Whole-item updates match on ItemInstanceId and stop at the first hit, while part
 * counts match ItemId against ProductItemId and visit all records. The two lookups read different
 * data, one the resolved records and the other the stored deck, so they agree only while both
 * forms match.
 */
#include "data/UserDeck.h"

#include <algorithm>

namespace Nimbrel {

// The record is replaced whole, NumberOfParts included, so the hull passed in must carry the
// current count. Without a match nothing changes.
void UserDeck::UpdateDeckHull(const DataModels::MetaHullInstance& hull) {
    for (auto& nimbrel : metaNimbrelInstances)
        if (!nimbrel.HullInstance.IsNull() && nimbrel.HullInstance.ItemInstanceId == hull.ItemInstanceId) {
            nimbrel.HullInstance = hull;
            return;
        }
}

void UserDeck::UpdateDeckSkill(const DataModels::MetaSkillInstance& skill) {
    for (auto& nimbrel : metaNimbrelInstances)
        if (!nimbrel.SkillInstance.IsNull() && nimbrel.SkillInstance.ItemInstanceId == skill.ItemInstanceId) {
            nimbrel.SkillInstance = skill;
            return;
        }
}

// The return leaves both loops, so at most one modifier is replaced.
void UserDeck::UpdateDeckMod(const DataModels::MetaModInstance& mod) {
    for (auto& nimbrel : metaNimbrelInstances)
        for (auto& held : nimbrel.Modifiers)
            if (!held.IsNull() && held.ItemInstanceId == mod.ItemInstanceId) {
                held = mod;
                return;
            }
}

void UserDeck::UpdateDeckHullParts(const DataModels::MetaHullPartInstance& part) {
    for (auto& nimbrel : metaNimbrelInstances)
        if (nimbrel.HullInstance.ItemId == part.ProductItemId)
            nimbrel.HullInstance.NumberOfParts = part.NumberOfParts;
}

// There is no early return, because two nimbrels may hold different instances of the same skill
// and both need the new count.
void UserDeck::UpdateDeckSkillParts(const DataModels::MetaSkillPartInstance& part) {
    for (auto& nimbrel : metaNimbrelInstances)
        if (!nimbrel.SkillInstance.IsNull() && nimbrel.SkillInstance.ItemId == part.ProductItemId)
            nimbrel.SkillInstance.NumberOfParts = part.NumberOfParts;
}

void UserDeck::UpdateDeckModParts(const DataModels::MetaModPartInstance& part) {
    for (auto& nimbrel : metaNimbrelInstances)
        for (auto& mod : nimbrel.Modifiers)
            if (mod.ItemId == part.ProductItemId)
                mod.NumberOfParts = part.NumberOfParts;
}

// Returns a copy, so changing the result does not change the deck.
std::optional<DataModels::MetaNimbrelInstance>
UserDeck::GetNimbrelInstanceByEquippedInstanceId(const std::string& itemInstanceId) const {
    for (const auto& nimbrel : metaNimbrelInstances) {
        if (!nimbrel.HullInstance.IsNull() && nimbrel.HullInstance.ItemInstanceId == itemInstanceId)
            return nimbrel;
        if (!nimbrel.SkillInstance.IsNull() && nimbrel.SkillInstance.ItemInstanceId == itemInstanceId)
            return nimbrel;
        for (const auto& mod : nimbrel.Modifiers)
            if (mod.ItemInstanceId == itemInstanceId)
                return nimbrel;
    }
    return std::nullopt;
}

int UserDeck::GetSlotNumberByEquippedInstanceId(const std::string& itemInstanceId) const {
    for (const auto& entry : deck.nimbs) {
        if (entry.shapeInstanceId == itemInstanceId || entry.balloonInstanceId == itemInstanceId ||
            std::find(entry.modifiers.begin(), entry.modifiers.end(), itemInstanceId) !=
                entry.modifiers.end())
            return entry.equipedSlot;
    }
    return -1;
}

} // namespace Nimbrel
