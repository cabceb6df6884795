#pragma once

#include "data/MetaInstances.h"

#include <map>
#include <string>

namespace Nimbrel {

// Every owned item's record, keyed by item instance id.
struct MetaInstanceDescriptors {
    std::map<std::string, DataModels::MetaHullInstance> metaHullInstances;
    std::map<std::string, DataModels::MetaSkillInstance> metaSkillInstances;
    std::map<std::string, DataModels::MetaModInstance> metaModInstances;
    std::map<std::string, DataModels::MetaHullPartInstance> metaPartHullInstances;
    std::map<std::string, DataModels::MetaSkillPartInstance> metaPartSkillInstances;
    std::map<std::string, DataModels::MetaModPartInstance> metaPartModInstances;
    std::map<std::string, DataModels::MetaMaterialInstance> metaMaterialInstances;

    // The instance id of a part record of that item's product, or "" when there is none.
    std::string GetHullPartInstanceID(const DataModels::MetaHullInstance& hull) const;
    std::string GetSkillPartInstanceID(const DataModels::MetaSkillInstance& skill) const;
    std::string GetModPartInstanceID(const DataModels::MetaModInstance& mod) const;

    // Stores the part (or removes it at 0 parts or fewer) and gives its count to every item of its product.
    void UpdateHullPartQuantity(const DataModels::MetaHullPartInstance& part);
    void UpdateSkillPartQuantity(const DataModels::MetaSkillPartInstance& part);
    void UpdateModPartQuantity(const DataModels::MetaModPartInstance& part);
};

} // namespace Nimbrel
