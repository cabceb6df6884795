#pragma once

#include "backend/ChestRecords.h"
#include "backend/PlayFabDataAssets.h"
#include "backend/PlayFabUtil.h"
#include "engine/Component.h"

#include <functional>
#include <string>
#include <variant>

namespace Nimbrel::PlayFab {

// What an opening's three callbacks give, as one value for a routine that waits on them.
using UnlockChestAnswer = std::variant<UnlockChestResult, NimbrelPlayFabErrorCode, std::string>;

// A chest's possible contents, and opening a chest: the granted items and currencies enter the
// client's copies before the caller hears of the opening.
class PlayFabChest : public Engine::Component {
public:
    explicit PlayFabChest(const PlayFabDataAssets& assets);

    // Changes nothing locally.
    void ChestRewards(const std::string& chestItemId,
                      std::function<void(const PlayFab::ChestRewards&)> onSuccess,
                      PlayFabUtil::OnFailure onFailure, PlayFabUtil::OnError onError);
    void UnlockChestUsingMultiplier(const std::string& chestItemInstanceId,
                                    std::function<void(const UnlockChestResult&)> onSuccess,
                                    PlayFabUtil::OnFailure onFailure, PlayFabUtil::OnError onError,
                                    bool isTutorial);

    static Engine::Result<PlayFab::ChestRewards> ParseChestRewards(const Platform::JsonValue& result);
    static Engine::Result<UnlockChestResult> ParseUnlockChestResult(const Platform::JsonValue& result);

private:
    PlayerInfo* _playerInfo = nullptr;
};

} // namespace Nimbrel::PlayFab
