#pragma once

#include "backend/LevelsInfo.h"
#include "backend/StoreInfo.h"
#include "data/LevelTables.h"
#include "data/UserDeck.h"
#include "engine/Result.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Nimbrel::PlayFab {

// The login's handlers of the start-up title data: each reads one key family into its asset or
// local setting. A table that cannot be read fails its handler and leaves its target unchanged.
class TitleDataTables {
public:
    using TitleData = std::map<std::string, std::string>;

    static constexpr const char* GAME_SHAPE_PREFIX = "game-hull";
    static constexpr const char* GAME_BALLOON_PREFIX = "game-skill-";
    static constexpr const char* META_SHAPE_PREFIX = "meta-hull-";
    static constexpr const char* META_BALLOON_PREFIX = "meta-skill-";
    static constexpr const char* META_MOD_PREFIX = "meta-mod-";
    static constexpr const char* META_CRAFT_PREFIX = "meta-craft-";

    // The level number after a numbered table's prefix (letter case ignored, blanks and a sign
    // allowed); none when the key lacks the prefix or its rest is not a 32-bit integer.
    static std::optional<int> TableNumber(std::string_view key, std::string_view prefix);

    static void HandleAnalytics(const TitleData& data);
    static void HandleNewsVersion(const TitleData& data);
    static void HandleRateBox(const TitleData& data);
    // Stores "catalog" and returns it; "" (the primary catalog) when absent.
    static std::string HandleCatalogVersion(const TitleData& data);
    static void HandleLocalNotifications(const TitleData& data);
    static Engine::Result<void> HandleGameTables(const TitleData& data, LevelGameShapeInfoDictionary& shapes,
                                                 LevelGameBalloonInfoDictionary& balloons);
    static Engine::Result<void> HandleMetaTables(const TitleData& data, LevelMetaShapeInfoDictionary& shapes,
                                                 LevelMetaBalloonInfoDictionary& balloons,
                                                 LevelMetaModInfoDictionary& mods);
    static Engine::Result<void> HandleCraftTables(const TitleData& data, LevelMetaCraftInfoDictionary& craft);
    static Engine::Result<void> HandleLevelInfo(const TitleData& data, LevelsInfo& levels);
    static Engine::Result<void> HandleSlotArenas(const TitleData& data, UserDeck& deck);
    // Sets the order and empties the listings; false when title data names no stores.
    static Engine::Result<bool> HandleStoreOrder(const TitleData& data, StoreInfo& stores);
};

} // namespace Nimbrel::PlayFab
