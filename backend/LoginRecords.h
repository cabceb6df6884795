/*
 * Gathers the string keys of the player's read-only data, of the statistics and of the title data,
 * together with the record that the bootstrap script's result is read into. The strings are names
 * shared with the server, so a change of spelling or case here makes a lookup miss.
 */
#pragma once

#include "platform/JsonValue.h"
#include "platform/backend/SharedModels.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Nimbrel::PlayFab {

// The client can read these entries but not write them; they change through the server.
struct UserReadOnlyDataKeys {
    static constexpr const char* Bootstrapped = "bootstrapped";
    static constexpr const char* Arena = "Arena";
    static constexpr const char* TutorialsCompleted = "TutorialsCompleted";
    static constexpr const char* Deck = "Deck";
};

struct StatisticsKeys {
    static constexpr const char* Trophies = "Trophies";
    static constexpr const char* PlayerExperience = "PlayerExperience";
    static constexpr const char* PlayerLevel = "PlayerLevel";
};

// Hyphens and underscores both occur, as in "arena-range" and "news_version", so copy a key
// exactly.
struct TitleDataKeys {
    static constexpr const char* AndroidMinVersion = "android_min_version";
    static constexpr const char* NewsVersion = "news_version";
    static constexpr const char* TrophiesForSlot4 = "trophies_for_slot_4";
    static constexpr const char* TrophiesForSlot5 = "trophies_for_slot_5";
    static constexpr const char* ArenaRange = "arena-range";
    // Its value is the JSON array that LevelsInfo::Read takes.
    static constexpr const char* LevelInfo = "level-info";
    static constexpr const char* SkipTutorials = "skip-tutorials";
    static constexpr const char* AnalyticsUseFbSdk = "analytics_use_fb_sdk";
    static constexpr const char* ShowRateBox = "show_rate_box";
    static constexpr const char* RateBoxMinVictories = "rate_box_min_victories";
    static constexpr const char* LocalNotification = "local_notification";
    static constexpr const char* Stores = "stores";
    static constexpr const char* Catalog = "catalog";
};

// The result of the cloud script "BootstrapPlayer".
struct BootstrapData {
    std::vector<Platform::Backend::StatisticValue> PlayerStatistics;
    std::vector<Platform::Backend::ItemInstance> UserInventory;
    std::map<std::string, std::string> UserReadOnlyData;
    std::string Deck;
    std::optional<std::string> Arena; // none when the result lacks it
    std::string Level;                // carried, not used
    // The member names serve as the JSON keys, so renaming a member changes what is read.
    NIMBREL_JSON_FIELDS(BootstrapData, PlayerStatistics, UserInventory, UserReadOnlyData, Deck, Arena, Level)
    bool operator==(const BootstrapData&) const = default;

    // Gives an error instead of a record when the result cannot be mapped.
    static Engine::Result<BootstrapData> Read(const Platform::JsonValue& result);
};

} // namespace Nimbrel::PlayFab
