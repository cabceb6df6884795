/*
 * Keeps rewards queued with their views, then flies them home with staggered starts. AddReward
 * stores a reward and can spawn its view at a given place; AnimateRewards starts a controller for
 * each type it handles and counts it as playing. Each report raises the finished count, and when
 * the two counts match, Complete clears the queue and calls back. The _flyIn token stands for the
 * running fly-in: controllers get it weakly, so resetting it cuts off late reports.
 */
#include "home/rewards/RewardsHandler.h"

#include "data/PlayerInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/TweenManager.h"
#include "home/rewards/ChestAnimationController.h"
#include "home/rewards/CurrencyAnimationController.h"
#include "home/rewards/FlyInTweens.h"
#include "home/rewards/RewardView.h"
#include "home/rewards/TrophiesAnimationController.h"

namespace Nimbrel::Common {

void RewardsHandler::AddReward(Reward reward, const Engine::GameObject* place) {
    // Queued before anything can fail: a reward with no place or no usable template is still
    // animated later, and its controller may then get a null view.
    _rewards.push_back(reward);
    if (!place)
        return;
    auto it = _viewTemplates.find(reward.type);
    if (it == _viewTemplates.end()) {
        Engine::Log::Error("No reward view template for " + ToString(reward.type));
        return;
    }
    auto& runtime = Engine::Runtime::Current();
    auto* object = runtime.Instantiate(it->second, place->position(), _contentTransfrom);
    auto* view = object ? object->GetComponent<RewardView>() : nullptr;
    if (!view) {
        Engine::Log::Error("The reward view template " + it->second + " has no RewardView");
        if (object)
            runtime.Destroy(object);
        return;
    }
    object->transform.localRotationZ = place->rotationZ();
    view->Populate(reward);
    FlyInTweens{this}.ScaleTo(*object, {1.5f, 1.5f, 1.5f}, 0.6f, Engine::Ease::OutExpo);
    // The old view must go before its entry is overwritten, or ClearRewards could no longer find
    // it. Both rewards stay queued: two GOLD rewards make two flights that are handed the same,
    // newest view.
    if (auto old = _views.find(reward.type); old != _views.end())
        if (auto* previous = old->second.get())
            runtime.Destroy(&previous->gameObject());
    _views[reward.type] = view;
}

// Null when the type never had a view and also when the stored reference no longer yields one, so
// callers must check.
RewardView* RewardsHandler::view(RewardType type) const {
    auto it = _views.find(type);
    return it == _views.end() ? nullptr : it->second.get();
}

void RewardsHandler::AnimateRewards(Scene::Profile* profile, ChestContainer* chestContainer,
                                    std::function<void()> onFinished) {
    _animationFinishedCount = 0;
    _playingAnimationCount = 0;
    _onRewardsAnimationFinished = std::move(onFinished);
    _flyIn = std::make_shared<int>(0);
    std::weak_ptr<void> flyIn = std::static_pointer_cast<void>(_flyIn);

    // A controller that reports while the others are still being started (its target is missing)
    // must not end the fly-in early.
    _startingAnimations = true;
    // The loop walks a copy, so a change to _rewards made by anything called from its body cannot
    // invalidate the iteration.
    const auto rewards = _rewards;
    for (const Reward& reward : rewards) {
        UpdatePlayerInfo(reward);
        RewardView* rewardView = view(reward.type);
        // The delay grows with the flights already counted: the first starts after 0.5 s, the
        // second after 0.6 s, the third after 0.7 s.
        const float startDelay = 0.5f + 0.1f * static_cast<float>(_playingAnimationCount);
        ++_playingAnimationCount;
        // Each controller reports once, and only into the fly-in it was started for.
        Engine::Ref<RewardsHandler> self(this);
        // The weak token is what tells fly-ins apart: after a stop or a newer AnimateRewards call
        // it has expired, and a late report cannot raise the new counts.
        auto onFinish = [self, flyIn] {
            if (auto* handler = self.get(); handler && !flyIn.expired())
                handler->OnAnimationFinish();
        };
        switch (reward.type) {
        case RewardType::GOLD:
        case RewardType::GEM:
            if (profile)
                CurrencyAnimationController::Start(startDelay, reward, *profile, rewardView, onFinish, flyIn,
                                                   this);
            else
                onFinish();
            break;
        case RewardType::PLAYER_TROPHIES:
            if (profile)
                TrophiesAnimationController::Start(startDelay, reward, *profile, rewardView, onFinish, flyIn,
                                                   this);
            else
                onFinish();
            break;
        case RewardType::CHEST:
            ChestAnimationController::Start(startDelay, reward, chestContainer, rewardView, onFinish, flyIn,
                                            this);
            break;
        default:
            Engine::Log::Error("Trying to animate a reward with unhandled type: " + ToString(reward.type));
            // No controller will report for this reward, so its count is taken back; otherwise the
            // totals would never match and onFinished would never run. The next reward reuses the
            // same delay.
            --_playingAnimationCount;
            break;
        }
    }
    _startingAnimations = false;
    // Catches what OnAnimationFinish held back during the loop: an empty queue (0 == 0), or
    // flights that had all reported by now, as currency rewards do without a profile.
    if (_animationFinishedCount == _playingAnimationCount)
        Complete();
}

void RewardsHandler::OnAnimationFinish() {
    ++_animationFinishedCount;
    if (!_startingAnimations && _animationFinishedCount == _playingAnimationCount)
        Complete();
}

void RewardsHandler::Complete() {
    ClearRewards();
    _flyIn.reset();
    _animationFinishedCount = 0;
    _playingAnimationCount = 0;
    // The callback is taken out and all state reset before it runs, so it sees isAnimating() as
    // false and can queue and start new rewards without this call wiping them.
    auto onFinished = std::move(_onRewardsAnimationFinished);
    _onRewardsAnimationFinished = nullptr;
    if (onFinished)
        onFinished();
}

void RewardsHandler::UpdatePlayerInfo(const Reward& reward) {
    if (!_playerInfo)
        return;
    switch (reward.type) {
    case RewardType::GOLD:
        _playerInfo->UpdateUiCurrency("GO");
        break;
    case RewardType::GEM:
        _playerInfo->UpdateUiCurrency("GE");
        break;
    case RewardType::PLAYER_TROPHIES:
        _playerInfo->UpdateUiMedal();
        break;
    default:
        break;
    }
}

void RewardsHandler::ClearRewards() {
    _rewards.clear();
    auto& runtime = Engine::Runtime::Current();
    for (auto& [type, rewardView] : _views)
        if (auto* live = rewardView.get())
            runtime.Destroy(&live->gameObject());
    _views.clear();
}

void RewardsHandler::StopRewardsAnimation() {
    // With no fly-in running the queue is kept, so rewards still waiting for their first animation
    // survive this call.
    if (!_flyIn)
        return;
    // The token goes first, so a finish report set off while the tweens are being killed is
    // already ignored.
    _flyIn.reset();
    Engine::Runtime::Current().tweens().KillOwnedBy(this);
    _onRewardsAnimationFinished = nullptr;
    _animationFinishedCount = 0;
    _playingAnimationCount = 0;
    // The displayed values were brought up to date when the fly-in started: dropping the queue loses
    // nothing, and keeping it would play the same rewards again on the next visit.
    ClearRewards();
}

void RewardsHandler::OnDestroy() {
    _flyIn.reset();
}

} // namespace Nimbrel::Common
