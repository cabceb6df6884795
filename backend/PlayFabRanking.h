#pragma once

#include "backend/RankingData.h"
#include "engine/Component.h"

#include <chrono>
#include <functional>
#include <vector>

namespace Nimbrel::PlayFab {

// The trophy leaderboard, kept for 10 seconds.
class PlayFabRanking : public Engine::Component {
public:
    static constexpr std::chrono::seconds kFreshFor{10};

    // Data at most kFreshFor old (by the local clock) answers before the call returns; otherwise
    // the top three, then the twenty around the player, replace it. Either request failing calls
    // errorCallback, logs nothing and keeps the data.
    void GetRankingData(std::function<void(const RankingData&)> successCallback,
                        std::function<void()> errorCallback);

    using Entries = std::vector<Platform::Backend::PlayerLeaderboardEntry>;
    // list without the players of toRemove, in its order.
    static Entries RemoveDoubleEntryFromList(const Entries& list, const Entries& toRemove);

private:
    RankingData _localRankingData;
};

} // namespace Nimbrel::PlayFab
