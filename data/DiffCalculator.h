#pragma once

#include "data/Diffs.h"
#include "data/ItemStats.h"
#include "data/SkillInfo.h"
#include "engine/Result.h"

#include <map>
#include <optional>
#include <vector>

namespace Nimbrel::Crafting {

class DiffCalculator {
public:
    static HullDiff CalculateHullDiff(const DataModels::MetaShapeInfo& before,
                                      const DataModels::MetaShapeInfo& after);
    static ModDiff CalculateModDiff(const DataModels::MetaModInfo& before,
                                    const DataModels::MetaModInfo& after);
    // Refuses two different skills (other ids or module counts).
    static Engine::Result<SkillDiff>
    CalculateSkillDiff(const NimbrelServer::CommandData::Incoming::SkillInfo& beforeSkill,
                       const DataModels::MetaBalloonInfo& beforeBalloon,
                       const NimbrelServer::CommandData::Incoming::SkillInfo& afterSkill,
                       const DataModels::MetaBalloonInfo& afterBalloon);
    // The value of every module except filter; the first module of a type counts.
    static std::map<NimbrelServer::CommandData::ModuleType, int>
    ModulesArrayToDictionary(const std::vector<NimbrelServer::CommandData::Incoming::ModuleInfo>& modules);
    // A module's number, or for an area its size (the hexes of its first rotation); none for filter.
    static std::optional<int> ModuleNumber(const NimbrelServer::CommandData::Incoming::ModuleInfo& module);
};

} // namespace Nimbrel::Crafting
