#pragma once

#include "backend/LevelRecords.h"
#include "backend/PlayFabUtil.h"
#include "engine/Component.h"

#include <functional>

namespace Nimbrel::PlayFab {

// The server's level-up check; nothing in the game asks it yet.
class PlayFabLevel : public Engine::Component {
public:
    void CheckLevelUp(std::function<void(const CheckLevelUpResult&)> onSuccess,
                      PlayFabUtil::OnFailure onFailure, PlayFabUtil::OnError onError);
    static Engine::Result<CheckLevelUpResult> ParseCheckLevelUpResult(const Platform::JsonValue& result);
};

} // namespace Nimbrel::PlayFab
