#pragma once

#include "data/MetaNimbrelInstance.h"
#include "data/NimbrelDeck.h"

#include <optional>
#include <string>
#include <vector>

namespace Nimbrel {

// The player's deck in its stored form and resolved into records. The update operations change
// only the resolved form; writers of the stored form change both.
struct UserDeck {
    NimbrelServer::NimbrelDeck deck;
    std::vector<DataModels::MetaNimbrelInstance> metaNimbrelInstances;
    int unlockedSlots = 0;
    std::string arenaForSlot4;
    std::string arenaForSlot5;

    void UpdateDeckHull(const DataModels::MetaHullInstance& hull);
    void UpdateDeckSkill(const DataModels::MetaSkillInstance& skill);
    void UpdateDeckMod(const DataModels::MetaModInstance& mod);
    void UpdateDeckHullParts(const DataModels::MetaHullPartInstance& part);
    void UpdateDeckSkillParts(const DataModels::MetaSkillPartInstance& part);
    void UpdateDeckModParts(const DataModels::MetaModPartInstance& part);

    // The nimbrel holding that instance as hull, skill or mod; none when no nimbrel holds it.
    std::optional<DataModels::MetaNimbrelInstance>
    GetNimbrelInstanceByEquippedInstanceId(const std::string& itemInstanceId) const;
    // The stored slot of the entry holding that instance, or -1.
    int GetSlotNumberByEquippedInstanceId(const std::string& itemInstanceId) const;
};

} // namespace Nimbrel
