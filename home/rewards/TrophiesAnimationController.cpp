/*
 * Supplies the trophy-specific parts of a reward flight: the target icon, the flight's numbers and
 * the count in the top bar. The static Start builds the controller and hands over to the base
 * class, which obtains the rest through the overrides.
 */
#include "home/rewards/TrophiesAnimationController.h"

#include "backend/Profile.h"

namespace Nimbrel::Common {

void TrophiesAnimationController::Start(float startDelay, const Reward& reward, Scene::Profile& profile,
                                        RewardView* view, std::function<void()> onFinish,
                                        std::weak_ptr<void> flyIn, const void* owner) {
    auto controller = std::make_shared<TrophiesAnimationController>(
        startDelay, reward.statistic.value_or(Statistic{}), profile, view, std::move(onFinish),
        std::move(flyIn), owner);
    // The base name is spelled out because the static Start of this class hides the inherited one;
    // a plain Start() would look up the static function and not compile.
    controller->ProfileRewardController::Start();
}

TrophiesAnimationController::TrophiesAnimationController(float startDelay, Statistic statistic,
                                                         Scene::Profile& profile, RewardView* view,
                                                         std::function<void()> onFinish,
                                                         std::weak_ptr<void> flyIn, const void* owner)
    : ProfileRewardController(startDelay, profile, view, std::move(onFinish), std::move(flyIn), owner),
      _statistic(std::move(statistic)), _targetTransform(profile.GetMedalDisplayIcon()) {}

ProfileRewardController::Flight TrophiesAnimationController::GetFlight() const {
    return {{-3, 8, 0}, {0.55f, 0.55f, 0.55f}, 15.0f};
}

// The statistic's value already includes the gain, so the old total is worked back from it: with
// value 120 and delta 20 the display counts from 100 to 120.
void TrophiesAnimationController::AnimateDisplay(Scene::Profile& profile) {
    profile.UpdateMedal(_statistic.value - _statistic.delta, _statistic.value, nullptr);
}

} // namespace Nimbrel::Common
