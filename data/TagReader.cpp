/*
 * Fills the placeholders of item descriptions. Each ReplaceTags overload supplies a resolver for
 * its kind of item; Replace collects the names with FindTags, asks the resolver about each one and
 * substitutes the answer in a copy of the text. Hull and mod names map straight to fields, while
 * module names go through ModuleTag to ResolveSkillModuleTag, which finds the module in the skill
 * and formats its number with ColoredString. No state is kept between calls.
 */
#include "data/TagReader.h"

#include "data/DiffCalculator.h"
#include "engine/Log.h"

#include <functional>
#include <string_view>

namespace Nimbrel {

using NimbrelServer::CommandData::ModuleType;
using NimbrelServer::CommandData::Incoming::ModuleInfo;
using NimbrelServer::CommandData::Incoming::SkillInfo;

namespace {
constexpr std::string_view kTag = "***";

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not expanded again. The searched text must not be empty, since an empty one matches at every
// position and the loop would not end; Replace passes a name wrapped in both delimiters.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Resolves each placeholder name in order; a resolver gives none for a name it does not handle.
std::string Replace(const std::string& text,
                    const std::function<std::optional<std::string>(const std::string&)>& resolve) {
    std::string out = text;
    // Names are read from the untouched text while edits go to the copy, so replacing does not
    // shift the scan. A name that occurs twice is resolved twice, but the first pass has already
    // replaced both occurrences.
    for (const auto& tag : TagReader::FindTags(text)) {
        auto replacement = resolve(tag);
        if (!replacement) {
            Engine::Log::Error("Trying to resolve a unhandled tag - tag: " + tag);
            replacement = std::string();
        }
        ReplaceAll(out, std::string(kTag) + tag + std::string(kTag), *replacement);
    }
    return out;
}

// Empty pieces are kept and the result has at least one element: "module.energy" gives "module"
// and "energy", "module." gives "module" and an empty string, and "module" gives itself alone.
std::vector<std::string> Split(const std::string& tag, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = tag.find(separator); at != std::string::npos; at = tag.find(separator, start)) {
        parts.push_back(tag.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(tag.substr(start));
    return parts;
}

std::optional<std::string> ModuleTag(const std::string& tag, const SkillInfo& skill,
                                     const std::optional<Crafting::SkillDiff>& diff) {
    // Without a dot, find gives npos and the whole tag is compared, so a bare "module" passes here
    // and is turned down later for its missing second part. Returning none leaves the logging to
    // Replace.
    if (tag.substr(0, tag.find('.')) != "module")
        return std::nullopt;
    return TagReader::ResolveSkillModuleTag(tag, skill, diff);
}
} // namespace

// Delimiters pair up from left to right, and a closing one is not reused as the next opening.
// "***x*** and ***y***" gives "x" and "y"; six asterisks in a row give one empty name.
std::vector<std::string> TagReader::FindTags(const std::string& text) {
    std::vector<std::string> tags;
    std::size_t at = text.find(kTag);
    while (at != std::string::npos) {
        std::size_t start = at + kTag.size();
        std::size_t end = text.find(kTag, start);
        if (end == std::string::npos) {
            // The logged index lies just past the unmatched opening delimiter. Names found before
            // it are still returned.
            Engine::Log::Error("Fail to find tag end index - lastTagIndex: " + std::to_string(start) +
                               " - text: " + text);
            break;
        }
        tags.push_back(text.substr(start, end - start));
        at = text.find(kTag, end + kTag.size());
    }
    return tags;
}

// A current value of 5 with a difference of 2 shows 5 followed by +2 in the second colour. A
// negative difference gets its minus sign from to_string, and zero adds nothing.
std::string TagReader::ColoredString(int current, int difference) {
    std::string out = "<color=#f2bf03>" + std::to_string(current) + "</color>";
    if (difference != 0)
        out += "<color=#00ff01>" + std::string(difference > 0 ? "+" : "") + std::to_string(difference) +
               "</color>";
    return out;
}

// The first match wins when a type is listed twice. The -1 for no match must be tested before the
// result is used as an index.
int TagReader::FindModuleInfoIndex(const std::vector<ModuleInfo>& modules, ModuleType type) {
    for (std::size_t i = 0; i < modules.size(); ++i)
        if (modules[i].module == type)
            return static_cast<int>(i);
    return -1;
}

// Failures are logged here and give an empty string rather than none, so Replace drops the
// placeholder without logging it a second time. Parts after the second are ignored:
// "module.energy.x" resolves like "module.energy".
std::string TagReader::ResolveSkillModuleTag(const std::string& tag, const SkillInfo& skill,
                                             const std::optional<Crafting::SkillDiff>& diff) {
    auto parts = Split(tag, '.');
    if (parts.size() < 2) {
        Engine::Log::Error("Missing module name on tag - tag: " + tag);
        return {};
    }
    const std::string& name = parts[1];
    // Stays empty for a name outside this list, so a further module type needs its own branch
    // before descriptions can use it.
    std::optional<ModuleType> type;
    if (name == "energy")
        type = ModuleType::energy;
    else if (name == "activations")
        type = ModuleType::activations;
    else if (name == "nHitsInArea")
        type = ModuleType::nHitsInArea;
    else if (name == "chainLightning")
        type = ModuleType::chainLightning;
    else if (name == "selectArea")
        type = ModuleType::selectArea;
    if (!type) {
        Engine::Log::Error("Trying to resolve a unhandled module tag - tag: " + tag + " - module: " + name);
        return {};
    }
    int index = FindModuleInfoIndex(skill.modules, *type);
    if (index < 0) {
        Engine::Log::Error("Cant find module to resolve the tag  - tag: " + tag + " - module: " + name +
                           " - skillId: " + skill.id);
        return {};
    }
    // A module for which ModuleNumber gives no number is shown as 0.
    int value =
        Crafting::DiffCalculator::ModuleNumber(skill.modules[static_cast<std::size_t>(index)]).value_or(0);
    // With no diff, or a diff that does not list this module, the difference stays 0 and only the
    // value is printed.
    int difference = 0;
    if (diff) {
        auto it = diff->modules.find(*type);
        if (it != diff->modules.end())
            difference = it->second;
    }
    return ColoredString(value, difference);
}

std::string TagReader::ReplaceTags(const std::string& text, const DataModels::MetaShapeInfo& hull,
                                   const std::optional<Crafting::HullDiff>& diff) {
    // A missing diff becomes a default one, so the resolver can read its fields without testing.
    // Replace calls the resolver before it returns, so the locals captured by reference are still
    // alive.
    Crafting::HullDiff d = diff.value_or(Crafting::HullDiff{});
    return Replace(text, [&](const std::string& tag) -> std::optional<std::string> {
        if (tag == "maxWeight")
            return ColoredString(hull.maxWeight, d.weight);
        if (tag == "slots")
            return ColoredString(hull.slots, d.slots);
        if (tag == "speed")
            return ColoredString(hull.speed, d.speed);
        if (tag == "tiles")
            return ColoredString(hull.tiles, d.tiles);
        return std::nullopt;
    });
}

// Only "weight" and "effect" are known for a mod; a hull name such as "slots" is logged and
// removed here.
std::string TagReader::ReplaceTags(const std::string& text, const DataModels::MetaModInfo& mod,
                                   const std::optional<Crafting::ModDiff>& diff) {
    Crafting::ModDiff d = diff.value_or(Crafting::ModDiff{});
    return Replace(text, [&](const std::string& tag) -> std::optional<std::string> {
        if (tag == "weight")
            return ColoredString(mod.weight, d.weight);
        if (tag == "effect")
            return ColoredString(mod.effect, d.effect);
        return std::nullopt;
    });
}

std::string TagReader::ReplaceTags(const std::string& text, const DataModels::MetaBalloonInfo& balloon,
                                   const SkillInfo& skill, const std::optional<Crafting::SkillDiff>& diff) {
    return Replace(text, [&](const std::string& tag) -> std::optional<std::string> {
        if (tag == "weight") {
            // The weight is plain text without colour, unlike the other numbers. A weight of 10
            // with a diff of 3 gives "10+3"; a diff of zero or less leaves "10".
            std::string plain = std::to_string(balloon.weight);
            if (diff && diff->weight > 0)
                plain += "+" + std::to_string(diff->weight);
            return plain;
        }
        return ModuleTag(tag, skill, diff);
    });
}

// A skill on its own has no weight to show, so "weight" is unhandled here and only module names
// resolve.
std::string TagReader::ReplaceTags(const std::string& text, const SkillInfo& skill,
                                   const std::optional<Crafting::SkillDiff>& diff) {
    return Replace(text, [&](const std::string& tag) { return ModuleTag(tag, skill, diff); });
}

} // namespace Nimbrel
