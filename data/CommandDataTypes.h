#pragma once

#include <optional>
#include <string_view>

namespace NimbrelServer::CommandData {

enum class SkillType { none = 0, offensive = 1, exploratory = 2 };

enum class ModuleType {
    activations = 0,
    energy = 1,
    selectArea = 2,
    nHitsInArea = 3,
    chainLightning = 4,
    filter = 5
};

enum class HitType { none = 0, hit = 1, reveal = 2 };

// Names are matched without regard to case, as the tables and the match server spell them loosely.
std::optional<ModuleType> ModuleTypeFromName(std::string_view name);
std::optional<SkillType> SkillTypeFromName(std::string_view name);
std::optional<HitType> HitTypeFromName(std::string_view name);
std::string_view ModuleTypeName(ModuleType type);

} // namespace NimbrelServer::CommandData
