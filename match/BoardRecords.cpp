/*
 * Looks up match records by name or id in vectors of pairs, which keep the server's order at the
 * cost of a linear search.
 */
#include "match/BoardRecords.h"

namespace NimbrelServer::CommandData::Incoming {

namespace {
// The pointer leads into the caller's vector, so adding entries can invalidate it.
template <class T>
const T* FindByKey(const std::vector<std::pair<std::string, T>>& entries, std::string_view key) {
    for (const auto& [k, v] : entries)
        if (k == key)
            return &v;
    return nullptr;
}
} // namespace

// A found module may still hold monostate, so check the alternative as well as null.
const InstanceModuleValue* FindModule(const InstanceModules& modules, std::string_view name) {
    return FindByKey(modules, name);
}

const NimbrelInfo* GameData::FindNimbrel(std::string_view hullId) const {
    return FindByKey(nimbrels, hullId);
}

const SkillInfo* GameData::FindSkill(std::string_view skillId) const {
    return FindByKey(skills, skillId);
}

} // namespace NimbrelServer::CommandData::Incoming
