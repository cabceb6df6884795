#pragma once

#include "platform/backend/SharedModels.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform::Backend {

struct GetLeaderboardRequest {
    std::string StatisticName;
    int StartPosition = 0;
    std::optional<int> MaxResultsCount;
    std::optional<int> Version;
    std::optional<bool> UseSpecificVersion;
    std::optional<PlayerProfileViewConstraints> ProfileConstraints;
    NIMBREL_JSON_FIELDS(GetLeaderboardRequest, StatisticName, StartPosition, MaxResultsCount, Version,
                        UseSpecificVersion, ProfileConstraints)
    bool operator==(const GetLeaderboardRequest&) const = default;
};

// Centred on PlayFabId, or on the caller when none.
struct GetLeaderboardAroundPlayerRequest {
    std::optional<std::string> PlayFabId;
    std::string StatisticName;
    std::optional<int> MaxResultsCount;
    std::optional<int> Version;
    std::optional<bool> UseSpecificVersion;
    std::optional<PlayerProfileViewConstraints> ProfileConstraints;
    NIMBREL_JSON_FIELDS(GetLeaderboardAroundPlayerRequest, PlayFabId, StatisticName, MaxResultsCount, Version,
                        UseSpecificVersion, ProfileConstraints)
    bool operator==(const GetLeaderboardAroundPlayerRequest&) const = default;
};

struct PlayerLeaderboardEntry {
    std::string PlayFabId;
    std::string DisplayName;
    int StatValue = 0;
    int Position = 0; // 0-based, over the whole board
    std::optional<PlayerProfileModel> Profile;
    NIMBREL_JSON_FIELDS(PlayerLeaderboardEntry, PlayFabId, DisplayName, StatValue, Position, Profile)
    bool operator==(const PlayerLeaderboardEntry&) const = default;
};

// The answer of both leaderboard calls.
struct GetLeaderboardResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
    int Version = 0;
    std::optional<std::string> NextReset;
    NIMBREL_JSON_FIELDS(GetLeaderboardResult, Leaderboard, Version, NextReset)
    bool operator==(const GetLeaderboardResult&) const = default;
};
using GetLeaderboardAroundPlayerResult = GetLeaderboardResult;

} // namespace Platform::Backend
