#pragma once

#include "platform/backend/LeaderboardModels.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Nimbrel::PlayFab {

// The trophy ranking as last fetched.
struct RankingData {
    std::vector<Platform::Backend::PlayerLeaderboardEntry> top3;
    std::vector<Platform::Backend::PlayerLeaderboardEntry> leaderboard; // around the player, without top3
    std::optional<std::string> nextReset;                               // the service's ISO-8601 UTC text
    std::chrono::system_clock::time_point updatedAt = std::chrono::system_clock::time_point::min();
    std::string playFabId;
    bool operator==(const RankingData&) const = default;
};

} // namespace Nimbrel::PlayFab
