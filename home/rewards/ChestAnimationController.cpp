/*
 * Plays the flight of a won chest into its rack slot. Start creates a shared controller, Begin
 * hides the slot and asks the rack to come in, and the rack's callback builds one tween sequence
 * whose last step brings in the keys before Finish reports. The callbacks between these stages
 * hold a shared pointer, which keeps the controller alive. When something needed for the flight is
 * missing, Finish is called directly so that the caller is still released.
 */
#include "home/rewards/ChestAnimationController.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/TweenManager.h"
#include "home/chests/ChestContainer.h"
#include "home/chests/ChestView.h"
#include "home/rewards/ChestRewardView.h"
#include "home/rewards/FlyInTweens.h"
#include "home/rewards/Reward.h"

namespace Nimbrel::Common {

void ChestAnimationController::Start(float startDelay, const Reward& reward, ChestContainer* chestContainer,
                                     RewardView* view, std::function<void()> onFinish,
                                     std::weak_ptr<void> flyIn, const void* owner) {
    // Begin calls shared_from_this, which throws unless a shared_ptr already owns the object. That
    // is why the controller is created here and Begin is not called from the constructor.
    auto controller = std::make_shared<ChestAnimationController>(
        startDelay, chestContainer, view, std::move(onFinish), std::move(flyIn), owner);
    controller->Begin(reward);
}

ChestAnimationController::ChestAnimationController(float startDelay, ChestContainer* chestContainer,
                                                   RewardView* view, std::function<void()> onFinish,
                                                   std::weak_ptr<void> flyIn, const void* owner)
    : _onFinish(std::move(onFinish)), _startDelay(startDelay), _rewardView(view),
      _chestContainer(chestContainer), _flyIn(std::move(flyIn)), _owner(owner) {}

void ChestAnimationController::Begin(const Reward& reward) {
    auto* rack = _chestContainer.get();
    // A hidden rack (the screen shows no chests) has nothing to fly into: the chest waits in the
    // inventory for the next rack, and the screen must still be released.
    if (!rack || !rack->gameObject().activeInHierarchy() || !_rewardView || !reward.item) {
        Finish();
        return;
    }
    auto* slot = rack->GetChestDisplay(reward.item->itemInstance.ItemInstanceId);
    if (!slot || !rack->GetChestContainerTransform()) {
        Finish();
        return;
    }
    _chestDisplay = slot;
    // Hidden only once the checks above have passed, because those early returns do not show the
    // slot again.
    slot->gameObject().SetActive(false);
    rack->SetAnimationSortingOrder();
    auto self = shared_from_this();
    rack->AnimateChestContainerIn([self] { self->OnChestContainerInAnimationFinish(); });
}

void ChestAnimationController::OnChestContainerInAnimationFinish() {
    // A stopped fly-in builds no tweens and reports nothing.
    if (_flyIn.expired())
        return;
    // Looked up again because these objects may have been destroyed while the rack was coming in.
    auto* rack = _chestContainer.get();
    auto* view = _rewardView.get();
    auto* slot = _chestDisplay.get();
    auto* panel = rack ? rack->GetChestContainerTransform() : nullptr;
    if (!rack || !view || !slot || !panel) {
        // Begin hid the slot, so it is shown again here; otherwise the chest would stay invisible
        // in the rack although no flight is coming.
        if (slot)
            slot->gameObject().SetActive(true);
        Finish();
        return;
    }
    const FlyInTweens tweens{_owner};
    auto& manager = Engine::Runtime::Current().tweens();
    auto& viewObject = view->gameObject();
    auto& slotObject = slot->gameObject();
    auto& panelObject = panel->gameObject();
    // The callbacks below run later, when the view or the slot may be gone, so they hold checked
    // references instead of raw pointers.
    Engine::Ref<RewardView> viewRef(view);
    Engine::Ref<Chest::ChestView> slotRef(slot);
    auto& sequence = manager.CreateSequence();
    sequence.SetOwner(_owner);
    // With a start delay of 0.5 s the flight runs from 0.5 to 0.8, the label goes at 0.75, the
    // picture changes at 0.775, the slot takes over at 0.81 and the squash ends at 1.11.
    sequence.AppendInterval(_startDelay);
    sequence.Append(tweens.MoveTo(viewObject, slotObject.position() - Engine::Vector3{0, 22, 0}, 0.3f,
                                  Engine::Ease::InQuart));
    sequence.Join(tweens.ScaleTo(viewObject, {1.45f, 1.45f, 1.45f}, 0.3f, Engine::Ease::InQuart));
    sequence.Join(manager
                      .DelayedCall(
                          0.25f,
                          [viewRef] {
                              if (auto* v = viewRef.get())
                                  v->HideLabel();
                          },
                          false)
                      .SetOwner(_owner));
    sequence.Join(manager
                      .DelayedCall(
                          0.275f,
                          [viewRef] {
                              // The cast gives null both for a destroyed view and for one that is
                              // not a chest view; the picture then stays as it is.
                              if (auto* chest = dynamic_cast<ChestRewardView*>(viewRef.get()))
                                  chest->ChangeImageType(ItemImageType::LARGE);
                          },
                          false)
                      .SetOwner(_owner));
    sequence.AppendInterval(0.01f);
    // One callback does both, so the flying view and the slot's own chest trade places in the same
    // step.
    sequence.AppendCallback([viewRef, slotRef] {
        if (auto* v = viewRef.get())
            v->gameObject().SetActive(false);
        if (auto* s = slotRef.get())
            s->gameObject().SetActive(true);
    });
    // Panel and slot stretch to 1.05 in width and 0.95 in height together, then settle at unit
    // scale, whatever scale they had before.
    sequence.Append(tweens.ScaleTo(panelObject, {1.05f, 0.95f, 1}, 0.15f, Engine::Ease::OutQuart));
    sequence.Join(tweens.ScaleTo(slotObject, {1.05f, 0.95f, 0.9f}, 0.15f, Engine::Ease::OutQuart));
    sequence.Append(tweens.ScaleTo(panelObject, Engine::Vector3::One(), 0.15f, Engine::Ease::OutQuart));
    sequence.Join(tweens.ScaleTo(slotObject, Engine::Vector3::One(), 0.15f, Engine::Ease::OutQuart));
    auto self = shared_from_this();
    sequence.AppendCallback([self] {
        // If the rack has gone by now there are no keys to wait for, and reporting directly keeps
        // the caller from hanging.
        if (auto* container = self->_chestContainer.get())
            container->AnimateKeysAndRewardedVideoIn([self] { self->Finish(); });
        else
            self->Finish();
    });
}

void ChestAnimationController::Finish() {
    if (!_onFinish || _flyIn.expired())
        return;
    // The member is emptied before the call, so a second Finish, even one made from inside
    // onFinish, stops at the guard. The explicit nullptr is needed because a moved-from
    // std::function has an unspecified state.
    auto onFinish = std::move(_onFinish);
    _onFinish = nullptr;
    onFinish();
}

} // namespace Nimbrel::Common
