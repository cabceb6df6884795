/*
 * Looks up a level in the loaded table, and turns title-data JSON into level and arena lists, with
 * a mapping failure handed back as the Result's error.
 */
#include "backend/LevelsInfo.h"

#include "platform/JsonMapper.h"

namespace Nimbrel::PlayFab {

std::optional<LevelInfo> LevelsInfo::GetLevelInfo(int level) const {
    if (level <= 0 || static_cast<std::size_t>(level) > levels.size())
        return std::nullopt;
    // With three entries, level 3 reads index 2 and level 4 gives none.
    return levels[static_cast<std::size_t>(level - 1)];
}

Engine::Result<std::vector<LevelInfo>> LevelsInfo::Read(std::string_view json) {
    return Platform::JsonMapper::FromJson<std::vector<LevelInfo>>(json);
}

Engine::Result<std::vector<ArenaRange>> ArenaRange::Read(std::string_view json) {
    return Platform::JsonMapper::FromJson<std::vector<ArenaRange>>(json);
}

} // namespace Nimbrel::PlayFab
