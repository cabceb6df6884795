/*
 * Sends a currency reward to its icon in the top bar. The base class runs the flight and calls
 * back here for the target, the flight's shape and the counter.
 */
#include "home/rewards/CurrencyAnimationController.h"

#include "backend/Profile.h"

namespace Nimbrel::Common {

void CurrencyAnimationController::Start(float startDelay, const Reward& reward, Scene::Profile& profile,
                                        RewardView* view, std::function<void()> onFinish,
                                        std::weak_ptr<void> flyIn, const void* owner) {
    // A reward without a currency record becomes an empty id with delta and total 0.
    auto controller = std::make_shared<CurrencyAnimationController>(
        startDelay, reward.currency.value_or(RewardCurrency{}), profile, view, std::move(onFinish),
        std::move(flyIn), owner);
    // Qualified because this class's static Start hides the inherited one.
    controller->ProfileRewardController::Start();
}

// The icon lookup reads the member _currency, not the moved-from parameter, and so needs _currency
// declared before _targetTransform.
CurrencyAnimationController::CurrencyAnimationController(float startDelay, RewardCurrency currency,
                                                         Scene::Profile& profile, RewardView* view,
                                                         std::function<void()> onFinish,
                                                         std::weak_ptr<void> flyIn, const void* owner)
    : ProfileRewardController(startDelay, profile, view, std::move(onFinish), std::move(flyIn), owner),
      _currency(std::move(currency)),
      _targetTransform(profile.GetCurrencyDisplayIconTransform(_currency.id)) {}

ProfileRewardController::Flight CurrencyAnimationController::GetFlight() const {
    return {{0, 10, 0}, {0.75f, 0.75f, 0.75f}, std::nullopt};
}

void CurrencyAnimationController::AnimateDisplay(Scene::Profile& profile) {
    // The start is worked back from the final balance: a total of 150 with a delta of 20 counts
    // from 130 to 150.
    profile.UpdateCurrency(_currency.id, _currency.total - _currency.delta, _currency.total, nullptr);
}

} // namespace Nimbrel::Common
