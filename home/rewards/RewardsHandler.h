#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "home/rewards/Reward.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ChestContainer;
class PlayerInfo;
namespace Engine {
class GameObject;
}
namespace Nimbrel::Scene {
class Profile;
}

namespace Nimbrel::Common {

class RewardView;

// The queue of rewards that the results popup hands to the home screen across the scene change, and
// their fly-in into the top bar and the chest rack. It sits on the root scene's object tagged
// "RewardsHandler", so it and its views outlive the scenes that change under them.
class RewardsHandler : public Engine::Component {
public:
    static constexpr const char* Tag = "RewardsHandler";

    // Set on the template: a view template per reward type, the views' parent, the player.
    std::map<RewardType, std::string> _viewTemplates;
    Engine::GameObject* _contentTransfrom = nullptr;
    PlayerInfo* _playerInfo = nullptr;

    bool HasRewards() const { return !_rewards.empty(); }
    // Queues a reward; with a place, its view pops there (one view per type: a second replaces the first).
    void AddReward(Reward reward, const Engine::GameObject* place = nullptr);
    // Brings the displayed values up to the real ones and flies every queued reward home; onFinished
    // runs once, when the last has landed (at once when none flies).
    void AnimateRewards(Scene::Profile* profile, ChestContainer* chestContainer,
                        std::function<void()> onFinished);
    void OnAnimationFinish();
    void UpdatePlayerInfo(const Reward& reward);
    void ClearRewards();
    // Ends a fly-in whose screen is going: its tweens stop, its rewards are dropped (the displayed
    // values already hold them) and its completion is not called.
    void StopRewardsAnimation();

    bool isAnimating() const { return _flyIn != nullptr; }
    const std::vector<Reward>& rewards() const { return _rewards; }
    RewardView* view(RewardType type) const;

protected:
    void OnDestroy() override;

private:
    void Complete();

    std::vector<Reward> _rewards;
    std::map<RewardType, Engine::Ref<RewardView>> _views;
    int _animationFinishedCount = 0;
    int _playingAnimationCount = 0;
    bool _startingAnimations = false;
    std::function<void()> _onRewardsAnimationFinished;
    // Lives as long as the fly-in: controllers holding it weakly stop once it goes.
    std::shared_ptr<int> _flyIn;
};

} // namespace Nimbrel::Common
