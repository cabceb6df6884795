/*
 * Answers leaderboard requests from a cached copy while it is fresh and otherwise rebuilds it with
 * two chained requests: the leaders first, then the players around the local one. The second
 * request starts in the first one's success callback, because the leaders are needed to filter the
 * second list. The cached copy is replaced in one step after both have answered, so leaders of one
 * fetch never stand beside neighbours of another.
 */
#include "backend/PlayFabRanking.h"

#include "backend/PlayFabConnection.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "platform/backend/BackendClient.h"

#include <algorithm>
#include <utility>

namespace Nimbrel::PlayFab {

void PlayFabRanking::GetRankingData(std::function<void(const RankingData&)> successCallback,
                                    std::function<void()> errorCallback) {
    // Taken before the requests go out and stored as updatedAt, so the age counts from the call,
    // not from the answer: asked at second 100 and answered at 103, the data is fresh up to and
    // including second 110.
    const auto now = Engine::WallClock::Now();
    // Compared this way round so the initial smallest date cannot overflow the subtraction.
    if (now <= _localRankingData.updatedAt + kFreshFor) {
        if (successCallback)
            successCallback(_localRankingData);
        return;
    }
    const PlayFabConnection& connection = Sibling<PlayFabConnection>(*this);
    auto fail = [errorCallback](const Platform::Backend::ServiceError&) {
        if (errorCallback)
            errorCallback();
    };
    Platform::Backend::GetLeaderboardRequest top;
    top.StatisticName = "Trophies";
    top.StartPosition = 0;
    top.MaxResultsCount = 3;
    // Both success answers reach the component through this reference; if it is gone they stop
    // without running a callback.
    Engine::Ref<PlayFabRanking> self(this);
    connection.client().GetLeaderboard(
        top,
        [self, now, fail, successCallback = std::move(successCallback)](
            const Platform::Backend::GetLeaderboardResult& topResult) {
            auto* ranking = self.get();
            if (!ranking)
                return;
            const PlayFabConnection& link = Sibling<PlayFabConnection>(*ranking);
            Platform::Backend::GetLeaderboardAroundPlayerRequest around;
            around.StatisticName = "Trophies";
            around.MaxResultsCount = 20;
            around.PlayFabId = link.playFabId();
            link.client().GetLeaderboardAroundPlayer(
                around,
                [self, now, top3 = topResult.Leaderboard,
                 successCallback](const Platform::Backend::GetLeaderboardAroundPlayerResult& aroundResult) {
                    auto* owner = self.get();
                    if (!owner)
                        return;
                    RankingData data;
                    data.top3 = top3;
                    // A player among the leaders is listed once: with leaders A, B, C and
                    // neighbours B, C, D, E the second list keeps D, E.
                    data.leaderboard = RemoveDoubleEntryFromList(aroundResult.Leaderboard, top3);
                    data.nextReset = aroundResult.NextReset;
                    data.updatedAt = now;
                    data.playFabId = Sibling<PlayFabConnection>(*owner).playFabId();
                    owner->_localRankingData = std::move(data);
                    // The reference points at the cached member, which a later refresh overwrites,
                    // so a caller that needs the values longer must copy them.
                    if (successCallback)
                        successCallback(owner->_localRankingData);
                },
                fail);
        },
        fail);
}

PlayFabRanking::Entries PlayFabRanking::RemoveDoubleEntryFromList(const Entries& list,
                                                                  const Entries& toRemove) {
    Entries out;
    for (const auto& entry : list)
        if (std::none_of(toRemove.begin(), toRemove.end(),
                         [&](const auto& other) { return other.PlayFabId == entry.PlayFabId; }))
            out.push_back(entry);
    return out;
}

} // namespace Nimbrel::PlayFab
