#pragma once

#include "home/rewards/ProfileRewardController.h"
#include "home/rewards/Reward.h"

namespace Nimbrel::Common {

// Flies a trophy reward into the top bar's trophy icon, turning on the way, and counts the trophies.
class TrophiesAnimationController final : public ProfileRewardController {
public:
    // Starts at once; the queue keeps nothing of it.
    static void Start(float startDelay, const Reward& reward, Scene::Profile& profile, RewardView* view,
                      std::function<void()> onFinish, std::weak_ptr<void> flyIn, const void* owner);

    TrophiesAnimationController(float startDelay, Statistic statistic, Scene::Profile& profile,
                                RewardView* view, std::function<void()> onFinish, std::weak_ptr<void> flyIn,
                                const void* owner);

protected:
    Engine::RectTransform* Target() const override { return _targetTransform; }
    Flight GetFlight() const override;
    void AnimateDisplay(Scene::Profile& profile) override;

private:
    Statistic _statistic;
    Engine::RectTransform* _targetTransform = nullptr;
};

} // namespace Nimbrel::Common
