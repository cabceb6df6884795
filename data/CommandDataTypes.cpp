/*
 * Turns module, skill and hit names into enum values through fixed tables, and module values back
 * into names.
 */
#include "data/CommandDataTypes.h"

#include "data/DataJson.h"

#include <array>
#include <utility>

namespace NimbrelServer::CommandData {

namespace {
// Returns the first row whose text matches, ignoring case, or nullopt for an unknown name. The
// name "none" is a known one and gives the value none, not nullopt.
template <class E, std::size_t N>
std::optional<E> FromName(const std::array<std::pair<std::string_view, E>, N>& names, std::string_view name) {
    for (const auto& [text, value] : names)
        if (DataJson::SameText(text, name))
            return value;
    return std::nullopt;
}

// Read in both directions. A new module needs its own row as well as a larger size, or the spare
// row would pair an empty name with activations.
constexpr std::array<std::pair<std::string_view, ModuleType>, 6> kModuleNames{{
    {"activations", ModuleType::activations},
    {"energy", ModuleType::energy},
    {"selectArea", ModuleType::selectArea},
    {"nHitsInArea", ModuleType::nHitsInArea},
    {"chainLightning", ModuleType::chainLightning},
    {"filter", ModuleType::filter},
}};
constexpr std::array<std::pair<std::string_view, SkillType>, 3> kSkillNames{{
    {"none", SkillType::none},
    {"offensive", SkillType::offensive},
    {"exploratory", SkillType::exploratory},
}};
constexpr std::array<std::pair<std::string_view, HitType>, 3> kHitNames{{
    {"none", HitType::none},
    {"hit", HitType::hit},
    {"reveal", HitType::reveal},
}};
} // namespace

std::optional<ModuleType> ModuleTypeFromName(std::string_view name) {
    return FromName(kModuleNames, name);
}
std::optional<SkillType> SkillTypeFromName(std::string_view name) {
    return FromName(kSkillNames, name);
}
std::optional<HitType> HitTypeFromName(std::string_view name) {
    return FromName(kHitNames, name);
}

// Gives the table's spelling: "SELECTAREA" parsed and turned back becomes "selectArea". A value
// without a row gives an empty view.
std::string_view ModuleTypeName(ModuleType type) {
    for (const auto& [text, value] : kModuleNames)
        if (value == type)
            return text;
    return {};
}

} // namespace NimbrelServer::CommandData
