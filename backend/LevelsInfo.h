#pragma once

#include "engine/Result.h"
#include "platform/JsonFields.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Nimbrel::PlayFab {

enum class LevelUpRewardType { currency = 0, item = 1 };
NIMBREL_JSON_ENUM(LevelUpRewardType, currency, item)

struct LevelUpReward {
    LevelUpRewardType type = LevelUpRewardType::currency;
    std::string id; // currency code or item id
    int amount = 0;
    NIMBREL_JSON_FIELDS(LevelUpReward, type, id, amount)
    bool operator==(const LevelUpReward&) const = default;
};

struct LevelInfo {
    int level = 0;
    LevelUpReward reward;
    int requiredXp = 0;
    NIMBREL_JSON_FIELDS(LevelInfo, level, reward, requiredXp)
    bool operator==(const LevelInfo&) const = default;
};

// The player level table: position L - 1 describes level L.
struct LevelsInfo {
    std::vector<LevelInfo> levels;
    // None for 0 or below, or past the last entry.
    std::optional<LevelInfo> GetLevelInfo(int level) const;
    // The JSON array of the title data's "level-info".
    static Engine::Result<std::vector<LevelInfo>> Read(std::string_view json);
};

// The trophy range of one arena, both ends included.
struct ArenaRange {
    std::string arena;
    int from = 0;
    int to = 0;
    NIMBREL_JSON_FIELDS(ArenaRange, arena, from, to)
    bool operator==(const ArenaRange&) const = default;
    static Engine::Result<std::vector<ArenaRange>> Read(std::string_view json);
};

} // namespace Nimbrel::PlayFab
