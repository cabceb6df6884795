/*
 * Converts descriptor enums to and from texts and reads a chest's custom data from JSON. FromJson
 * starts from the defaults of ChestCustomData, so an absent or null key leaves its field at the
 * default, while a value of the wrong kind is an error.
 */
#include "data/DescriptorTypes.h"

#include "data/DataJson.h"

namespace Nimbrel {

std::optional<std::string> Types::FormationToString(FormationType formation) {
    switch (formation) {
    case FormationType::TWO_LINE:
        return "2line";
    case FormationType::THREE_LINE:
        return "3line";
    case FormationType::CLUSTER:
        return "cluster";
    }
    // Reached only by a value cast from outside the enumerators.
    return std::nullopt;
}

DropTableType DropTableTypeConverter::ConvertString(std::string_view itemClass) {
    if (itemClass == "part-skill")
        return DropTableType::PartSkill;
    if (itemClass == "part-mod")
        return DropTableType::PartMod;
    return DropTableType::PartHull;
}

namespace Chest {

Engine::Result<ChestCustomData> ChestCustomData::FromJson(std::string_view text) {
    auto tree = DataJson::Parse(text);
    if (!tree || !tree->is_object())
        return Engine::Error{"Chest custom data is not a JSON object"};
    ChestCustomData data;
    if (const auto* arena = DataJson::Find(*tree, "arena"); arena && !arena->is_null()) {
        if (!arena->is_string())
            return Engine::Error{"Chest custom data: \"arena\" is not a text"};
        data.arena = arena->get<std::string>();
    }
    if (const auto* type = DataJson::Find(*tree, "type"); type && !type->is_null()) {
        // Accepts "common" in any letter case, or the integer 0. For true or 0.0 AsInt gives none,
        // which does not equal 0, so both are refused.
        bool known = type->is_string() ? DataJson::SameText(type->get<std::string>(), "common")
                                       : DataJson::AsInt(*type) == 0;
        if (!known)
            return Engine::Error{"Chest custom data: unknown chest type " + type->dump()};
        data.type = ChestType::common;
    }
    return data;
}

} // namespace Chest
} // namespace Nimbrel
