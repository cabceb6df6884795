/*
 * Runs the flight of a reward view into a top bar icon. Start asks the bar to come in, and the
 * bar's callback builds a tween sequence from the subclass's Target and GetFlight, then starts the
 * counter without waiting for the flight. Finish reports when the sequence completes, or at once
 * if the view or icon is missing. A shared pointer must own the controller before Start is called.
 */
#include "home/rewards/ProfileRewardController.h"

#include "backend/Profile.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/TweenManager.h"
#include "home/rewards/FlyInTweens.h"
#include "home/rewards/RewardView.h"

namespace Nimbrel::Common {

ProfileRewardController::ProfileRewardController(float startDelay, Scene::Profile& profile, RewardView* view,
                                                 std::function<void()> onFinish, std::weak_ptr<void> flyIn,
                                                 const void* owner)
    : _onFinish(std::move(onFinish)), _startDelay(startDelay), _rewardView(view), _profile(&profile),
      _flyIn(std::move(flyIn)), _owner(owner) {}

void ProfileRewardController::Start() {
    // The copy in the callback keeps the controller alive after the function that created it has
    // returned.
    auto self = shared_from_this();
    auto* profile = _profile.get();
    profile->AnimateIn([self] { self->OnProfileAnimationFinished(); });
    profile->SetAnimationSortingOrder();
}

void ProfileRewardController::OnProfileAnimationFinished() {
    if (_flyIn.expired())
        return;
    auto* profile = _profile.get();
    auto* view = _rewardView.get();
    // The target is asked for only while the profile lives, since a subclass may hold a plain
    // pointer to an icon of that bar.
    auto* target = profile ? Target() : nullptr;
    if (view && target) {
        const FlyInTweens tweens{_owner};
        auto& runtime = Engine::Runtime::Current();
        const Flight flight = GetFlight();
        auto& viewObject = view->gameObject();
        auto& targetObject = target->gameObject();
        Engine::Ref<RewardView> viewRef(view);
        auto& sequence = runtime.tweens().CreateSequence();
        sequence.SetOwner(_owner);
        sequence.AppendInterval(_startDelay);
        // An icon at y 300 with an offset of 10 makes the view land at y 290.
        sequence.Append(tweens.MoveTo(viewObject, targetObject.position() - flight.offset, 0.6f,
                                      Engine::Ease::InOutQuart));
        sequence.Join(
            tweens.ScaleTo(viewObject, flight.scale, 0.6f, Engine::Ease::InOutQuart).OnComplete([viewRef] {
                if (auto* v = viewRef.get())
                    v->gameObject().SetActive(false);
            }));
        if (flight.rotationZ)
            sequence.Join(tweens.RotateTo(viewObject, *flight.rotationZ, 0.6f, Engine::Ease::InOutQuart));
        // The texts go 0.4 s into the 0.6 s flight, before the view arrives.
        sequence.Join(runtime.tweens()
                          .DelayedCall(
                              0.4f,
                              [viewRef] {
                                  if (auto* v = viewRef.get())
                                      v->HideLabel();
                              },
                              false)
                          .SetOwner(_owner));
        // With a start delay of 0.2 s the view lands at 0.8, the icon is squashed from 0.81 to
        // 0.91 and springs back until 1.41, when Finish runs.
        sequence.AppendInterval(0.01f);
        sequence.Append(tweens.ScaleTo(targetObject, {1.3f, 0.7f, 1}, 0.1f, Engine::Ease::OutExpo));
        auto self = shared_from_this();
        sequence.Append(tweens.ScaleTo(targetObject, Engine::Vector3::One(), 0.5f, Engine::Ease::OutElastic));
        // On the sequence rather than its last member: a member dies with its object, the sequence runs on.
        sequence.OnComplete([self] { self->Finish(); });
    } else {
        Finish();
    }
    // Outside the branches, so the counter also runs when there is nothing to fly.
    if (profile)
        AnimateDisplay(*profile);
}

void ProfileRewardController::Finish() {
    if (!_onFinish || _flyIn.expired())
        return;
    // Cleared before the call, so that a repeated or nested Finish reports nothing more.
    auto onFinish = std::move(_onFinish);
    _onFinish = nullptr;
    onFinish();
}

} // namespace Nimbrel::Common
