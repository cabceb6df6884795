#pragma once

#include "engine/Result.h"

#include <optional>
#include <string>
#include <string_view>

namespace Nimbrel {

enum class FormationType { TWO_LINE = 0, THREE_LINE = 1, CLUSTER = 2 };

struct Types {
    // "2line", "3line", "cluster"; none for any other value.
    static std::optional<std::string> FormationToString(FormationType formation);
};

enum class DropTableType { PartHull = 0, PartSkill = 1, PartMod = 2 };

struct DropTableTypeConverter {
    // A dropped part class; any other text (other case included) is a hull part.
    static DropTableType ConvertString(std::string_view itemClass);
};

// Board effects and skill animations; the value is also the index of the kind's template.
enum class VFXType {
    SKILL_FALLBACK = 0,
    FIRE = 1,
    SMOKE = 2,
    SINGLE_EXPLOSION = 3,
    MULTIPLE_EXPLOSION = 4,
    SKILL_DEFAULT = 5,
    SKILL_LONE_BOLT = 6,
    SKILL_PEEK_A_BOO = 7,
    SKILL_CATOMIC = 8,
    SKILL_PINBALL_BUMPERS = 9,
    SKILL_SHARKSAW = 10,
    SKILL_LINE_OF_SIGHT = 11,
    OPEN_CLOUD_RED = 12,
    OPEN_CLOUD_BLUE = 13,
    OPEN_CLOUD_RED_MUTED = 14,
    OPEN_CLOUD_BLUE_MUTED = 15,
    TILE_REVEALED = 16,
    SHOT_FEEDBACK = 17,
};

namespace Chest {

enum class ChestType { common = 0 };

// The custom data of a chest's catalog item.
struct ChestCustomData {
    std::string arena;
    ChestType type = ChestType::common;

    // Keys matched without regard to case; the type by name or by number.
    static Engine::Result<ChestCustomData> FromJson(std::string_view text);
    bool operator==(const ChestCustomData&) const = default;
};

} // namespace Chest
} // namespace Nimbrel
