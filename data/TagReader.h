#pragma once

#include "data/Diffs.h"
#include "data/ItemStats.h"
#include "data/SkillInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace Nimbrel {

// Replaces the "***name***" placeholders of item descriptions with the item's values, coloured,
// followed by what an upgrade would change. An unresolvable placeholder is logged and dropped.
class TagReader {
public:
    static constexpr const char* TAG_STRING = "***";

    static std::string ReplaceTags(const std::string& text, const DataModels::MetaShapeInfo& hull,
                                   const std::optional<Crafting::HullDiff>& diff);
    static std::string ReplaceTags(const std::string& text, const DataModels::MetaModInfo& mod,
                                   const std::optional<Crafting::ModDiff>& diff);
    static std::string ReplaceTags(const std::string& text, const DataModels::MetaBalloonInfo& balloon,
                                   const NimbrelServer::CommandData::Incoming::SkillInfo& skill,
                                   const std::optional<Crafting::SkillDiff>& diff);
    static std::string ReplaceTags(const std::string& text,
                                   const NimbrelServer::CommandData::Incoming::SkillInfo& skill,
                                   const std::optional<Crafting::SkillDiff>& diff);

    // Placeholder names in order of appearance; stops at an opening delimiter without a closing one.
    static std::vector<std::string> FindTags(const std::string& text);
    static std::string ColoredString(int current, int difference);
    static std::string ResolveSkillModuleTag(const std::string& tag,
                                             const NimbrelServer::CommandData::Incoming::SkillInfo& skill,
                                             const std::optional<Crafting::SkillDiff>& diff);
    static int
    FindModuleInfoIndex(const std::vector<NimbrelServer::CommandData::Incoming::ModuleInfo>& modules,
                        NimbrelServer::CommandData::ModuleType type);
};

} // namespace Nimbrel
