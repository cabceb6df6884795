/*
 * Carries out single steps of the hand's sequence and reports each through its done callback,
 * which HandHelper uses to start the next. Tween steps move the hand rectangle itself; the others
 * change something at once and then finish through a delayed call. Setup stores the horizontal
 * factor that later tween and touch-area steps read. StopCurrentStep must find every running
 * tween, so each is registered under either the hand or this component.
 */
#include "shell/tutorial/HandHelperHandler.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace Nimbrel::Scene {

namespace {
Engine::TweenManager& Tweens() {
    return Engine::Runtime::Current().tweens();
}
} // namespace

void HandHelperHandler::Awake() {
    if (touch) {
        _touchArea = Engine::RectTransform::Of(*touch);
        _toucImage = touch->GetComponent<Engine::Image>();
    }
}

void HandHelperHandler::CompleteAfter(const StepDescriptor& sd, float seconds, StepDone done) {
    // The step is captured by copy, so the delayed call does not depend on the caller's reference.
    // SetTarget(this) is what lets StopCurrentStep cancel it.
    _currentTween = Tweens()
                        .DelayedCall(
                            seconds,
                            [sd, done = std::move(done)] {
                                if (done)
                                    done(sd);
                            },
                            true)
                        .SetTarget(this);
}

// Runs four tweens of equal length side by side: both anchors, the position and the scale. With no
// hand, or an inactive one, done is not called and the sequence waits there until it is shown
// again.
void HandHelperHandler::TweenStep(const StepDescriptor& sd, StepDone done) {
    if (!target || !target->gameObject().activeInHierarchy())
        return;
    Engine::RectTransform* hand = target;
    const Engine::Vector2 anchor = AnchorOf(sd.alignment);
    Tweens()
        .To<Engine::Vector2>([hand] { return hand->anchorMin(); },
                             [hand](Engine::Vector2 v) { hand->SetAnchorMin(v); }, anchor, sd.time)
        .SetTarget(hand);
    // Both anchors head for the same point, so at the end the hand is pinned to it and does not
    // stretch with its parent.
    Tweens()
        .To<Engine::Vector2>([hand] { return hand->anchorMax(); },
                             [hand](Engine::Vector2 v) { hand->SetAnchorMax(v); }, anchor, sd.time)
        .SetTarget(hand);
    // Only x takes the aspect factor: at 0.8 an offset of 200 becomes 160, while y stays as given.
    Tweens()
        .To<Engine::Vector2>([hand] { return hand->anchoredPosition(); },
                             [hand](Engine::Vector2 v) { hand->SetAnchoredPosition(v); },
                             Engine::Vector2(sd.position.x * AspectFactor(), sd.position.y), sd.time)
        .SetEase(sd.ease)
        .SetTarget(hand);
    // Only this tween carries done; one on each of the four would advance the sequence four times.
    _currentTween = Tweens()
                        .To<Engine::Vector3>([hand] { return hand->localScale(); },
                                             [hand](Engine::Vector3 v) { hand->SetLocalScale(v); },
                                             Engine::Vector3(sd.scale.x, sd.scale.y, 0), sd.time)
                        .SetEase(sd.ease)
                        .SetTarget(hand)
                        .OnComplete([sd, done = std::move(done)] {
                            if (done)
                                done(sd);
                        });
}

void HandHelperHandler::SpriteSwapStep(const StepDescriptor& sd, StepDone done) {
    if (!target)
        return;
    if (auto* image = target->gameObject().GetComponent<Engine::Image>()) {
        switch (sd.handState) {
        case HAND_STATE::Up:
            image->sprite = _spriteHandUp;
            break;
        case HAND_STATE::Down:
            image->sprite = _spriteHandDown;
            break;
        default:
            image->sprite = _spriteHandSelection;
            break;
        }
        // Must follow the sprite change, as the size is taken from the new sprite.
        image->SetNativeSize();
    }
    // The new picture is held for the step's time before the next step starts.
    CompleteAfter(sd, sd.time, std::move(done));
}

void HandHelperHandler::WaitStep(const StepDescriptor& sd, float time, StepDone done) {
    if (!target)
        return;
    CompleteAfter(sd, time, std::move(done));
}

void HandHelperHandler::HandleDebug(const StepDescriptor& sd, StepDone done) {
    if (!target)
        return;
    // Tints the touch area red at alpha 100 of 255, or makes it fully transparent when debugging
    // is off.
    if (_toucImage)
        _toucImage->color = Engine::Color::FromBytes(255, 0, 0, sd.enableDebug ? 100 : 0);
    CompleteAfter(sd, 0.1f, std::move(done));
}

void HandHelperHandler::HandleTouchArea(const StepDescriptor& sd, StepDone done) {
    if (!target)
        return;
    if (_touchArea) {
        const float f = AspectFactor();
        // Position and width are scaled by the same factor, so the area stays aligned with a hand
        // moved by TweenStep.
        _touchArea->SetAnchoredPosition({sd.touchArea.x * f, sd.touchArea.y});
        _touchArea->SetSizeDelta({sd.touchArea.width * f, sd.touchArea.height});
    }
    CompleteAfter(sd, 0.1f, std::move(done));
}

// Only later steps see these values, so a sequence needs its Setup step ahead of the steps that
// depend on it. With a base aspect of 1.6 on a 1000 by 2000 screen, the factor is 1.6 / 2 = 0.8;
// it is ignored unless useDynamicAspect is set.
void HandHelperHandler::Setup(const StepDescriptor& sd, StepDone done) {
    if (!target)
        return;
    _useDynamicAspect = sd.useDynamicAspect;
    // 1 on a screen of the base shape; taller screens pull horizontal offsets in.
    _baseAspect = sd.baseAspect / (Engine::Screen::height() / Engine::Screen::width());
    CompleteAfter(sd, 0.1f, std::move(done));
}

// The handle covers only the latest tween. Killing by this component catches delayed calls, and
// killing by the hand catches the anchor and position tweens that have no handle.
void HandHelperHandler::StopCurrentStep() {
    _currentTween.Kill();
    Tweens().Kill(this);
    if (target)
        Tweens().Kill(target);
}

void HandHelperHandler::StopAnimations() {
    StopCurrentStep();
    if (target)
        target->SetLocalScale(Engine::Vector3::Zero());
}

// Background and touch area go up together: HandHelper's StartPropagation counts on both lying
// above the interface and looks at the third hit.
void HandHelperHandler::EnableBlocker() {
    if (background)
        background->SetActive(true);
    if (touch)
        touch->SetActive(true);
}

void HandHelperHandler::DisableBlocker() {
    if (background)
        background->SetActive(false);
    if (touch)
        touch->SetActive(false);
}

} // namespace Nimbrel::Scene
