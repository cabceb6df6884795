/*
 * Supplies the lookup and the error log behind the ModuleStats template, keeping the logging
 * dependency out of the header.
 */
#include "data/ModuleStats.h"

#include "engine/Log.h"

#include <string>

namespace Nimbrel::DataModels {

// The pointer leads into the skill's own module list, so it must not outlive the skill or a change
// to that list.
const ModuleValue* FindModuleValue(const std::optional<SkillInfo>& skill, ModuleType type) {
    if (!skill)
        return nullptr;
    for (const auto& m : skill->modules)
        if (m.module == type)
            return &m.value;
    return nullptr;
}

void LogModuleShapeMismatch(const SkillInfo& skill, ModuleType type) {
    Engine::Log::Error("Module value has another shape than its module expects - module: " +
                       std::string(NimbrelServer::CommandData::ModuleTypeName(type)) +
                       " - skillId: " + skill.id);
}

} // namespace Nimbrel::DataModels
