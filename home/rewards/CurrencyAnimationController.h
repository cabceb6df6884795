#pragma once

#include "home/rewards/ProfileRewardController.h"
#include "home/rewards/Reward.h"

namespace Nimbrel::Common {

// Flies a gold or gem reward into the top bar's icon of its currency and counts the counter up.
class CurrencyAnimationController final : public ProfileRewardController {
public:
    // Starts at once; the queue keeps nothing of it.
    static void Start(float startDelay, const Reward& reward, Scene::Profile& profile, RewardView* view,
                      std::function<void()> onFinish, std::weak_ptr<void> flyIn, const void* owner);

    CurrencyAnimationController(float startDelay, RewardCurrency currency, Scene::Profile& profile,
                                RewardView* view, std::function<void()> onFinish, std::weak_ptr<void> flyIn,
                                const void* owner);

protected:
    Engine::RectTransform* Target() const override { return _targetTransform; }
    Flight GetFlight() const override;
    void AnimateDisplay(Scene::Profile& profile) override;

private:
    RewardCurrency _currency;
    Engine::RectTransform* _targetTransform = nullptr;
};

} // namespace Nimbrel::Common
