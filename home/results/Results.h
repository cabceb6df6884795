#pragma once

#include "engine/Runtime.h"
#include "shell/scenes/ResultsContext.h"
#include "shell/scenes/SceneBase.h"

#include <memory>

class PlayerInfo;
class ResultsHandler;

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Nimbrel {
class UserDeck;
}
namespace Nimbrel::PlayFab {
class PlayFabInventory;
}
namespace Nimbrel::Common {
class RewardsHandler;
}

namespace Nimbrel::Scene {

// The RESULTS popup over a finished match or mission: applies the outcome to the player's data
// once, shows it, may offer the rate box, and on the home button hands the rewards to the reward
// queue and goes home.
class Results : public Talvex::SceneManagement::SceneBase<ResultsContext> {
public:
    static constexpr double RateBoxDelaySeconds = 1.5; // unscaled

    // Set in the template.
    ResultsHandler* viewHandler = nullptr;
    PlayerInfo* _playerInfo = nullptr;
    UserDeck* _userDeck = nullptr;
    Engine::Button* _homeButton = nullptr;
    // Where each reward that flies in home starts from.
    Engine::GameObject* _goldDisplayContainer = nullptr;
    Engine::GameObject* _trophiesDisplayContainer = nullptr;
    Engine::GameObject* _xpDisplayContainer = nullptr;
    Engine::GameObject* _chestDisplayContainer = nullptr;
    // Found by tag when the popup is created.
    PlayFab::PlayFabInventory* _inventory = nullptr;
    Common::RewardsHandler* _rewardsHandler = nullptr;

    void OnSceneContext(std::shared_ptr<ResultsContext> context) override;
    // Acts once: a second tap while ARENA loads queues nothing twice.
    void OnClickHome();
    // Offers the rate box when its counters say so; see the source for the rule.
    void TryShowRateBox();

    bool homeRequested() const { return _homeRequested; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void QueueRewards();

    Engine::DelayedCallHandle _rateBoxCall;
    bool _homeRequested = false;
};

} // namespace Nimbrel::Scene
