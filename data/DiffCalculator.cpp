/*
 * Computes what an upgrade changes by subtracting the earlier statistics from the later ones. For
 * skills, CalculateSkillDiff first checks that both sides have the same id and module count, then
 * has ModulesArrayToDictionary reduce each list to one number per type through ModuleNumber, and
 * subtracts the two maps.
 */
#include "data/DiffCalculator.h"

#include <variant>

namespace Nimbrel::Crafting {

using NimbrelServer::CommandData::ModuleType;
using namespace NimbrelServer::CommandData::Incoming;

HullDiff DiffCalculator::CalculateHullDiff(const DataModels::MetaShapeInfo& before,
                                           const DataModels::MetaShapeInfo& after) {
    // Matched by position to HullDiff's int fields, so the order weight, speed, tiles, slots must
    // hold.
    return {after.maxWeight - before.maxWeight, after.speed - before.speed, after.tiles - before.tiles,
            after.slots - before.slots};
}

ModDiff DiffCalculator::CalculateModDiff(const DataModels::MetaModInfo& before,
                                         const DataModels::MetaModInfo& after) {
    return {after.weight - before.weight, after.effect - before.effect};
}

std::optional<int> DiffCalculator::ModuleNumber(const ModuleInfo& module) {
    switch (module.module) {
    case ModuleType::activations:
    case ModuleType::energy:
        // get_if gives null when the variant holds another alternative, so a value that does not
        // fit its module type counts as 0 instead of throwing.
        if (const auto* n = std::get_if<NumericInfo>(&module.value))
            return n->number;
        return 0;
    case ModuleType::nHitsInArea:
    case ModuleType::chainLightning:
        if (const auto* h = std::get_if<NHitsInAreaInfo>(&module.value))
            return h->number;
        return 0;
    case ModuleType::selectArea:
        // The empty test must precede front(), which is undefined on an empty vector.
        if (const auto* a = std::get_if<SelectAreaInfo>(&module.value); a && !a->offsets.empty())
            return static_cast<int>(a->offsets.front().size());
        return 0;
    case ModuleType::filter:
        return std::nullopt;
    }
    return std::nullopt;
}

std::map<ModuleType, int> DiffCalculator::ModulesArrayToDictionary(const std::vector<ModuleInfo>& modules) {
    std::map<ModuleType, int> values;
    // emplace leaves an existing key alone, which is what lets the first module of a type win;
    // assigning through the key would keep the last.
    for (const auto& m : modules)
        if (auto v = ModuleNumber(m))
            values.emplace(m.module, *v);
    return values;
}

Engine::Result<SkillDiff> DiffCalculator::CalculateSkillDiff(
    const SkillInfo& beforeSkill, const DataModels::MetaBalloonInfo& beforeBalloon,
    const SkillInfo& afterSkill, const DataModels::MetaBalloonInfo& afterBalloon) {
    if (beforeSkill.id != afterSkill.id || beforeSkill.modules.size() != afterSkill.modules.size())
        return Engine::Error{"Trying to get skill diff for different skills: " + afterSkill.id + " and " +
                             beforeSkill.id};
    SkillDiff diff;
    diff.weight = afterBalloon.weight - beforeBalloon.weight;
    auto before = ModulesArrayToDictionary(beforeSkill.modules);
    auto after = ModulesArrayToDictionary(afterSkill.modules);
    // The result has the keys of the earlier skill. A type missing afterwards counts as 0, so 3
    // becomes -3.
    for (const auto& [type, value] : before) {
        auto it = after.find(type);
        diff.modules[type] = (it == after.end() ? 0 : it->second) - value;
    }
    return diff;
}

} // namespace Nimbrel::Crafting
