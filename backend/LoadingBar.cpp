/*
 * Moves the parts of the loading bar with tweens: Show and Hide slide the frame, SetProgress moves
 * the fill, and Start loops the shine. A tween is registered under the transform it moves and
 * holds that transform as a raw pointer, so OnDestroy can find and kill it by the same pointer.
 */
#include "backend/LoadingBar.h"

#include "engine/RectTransform.h"
#include "engine/Runtime.h"

namespace Nimbrel::Scene {

namespace {
Engine::Tween& MoveY(Engine::RectTransform* rect, float y, float duration) {
    return Engine::Runtime::Current()
        .tweens()
        .To<float>([rect] { return rect->anchoredPosition().y; },
                   [rect](float value) {
                       // x is read again at each step, so the slide changes y alone.
                       rect->SetAnchoredPosition({rect->anchoredPosition().x, value});
                   },
                   y, duration)
        .SetTarget(rect);
}
} // namespace

void LoadingBar::Show(std::function<void()> onComplete) {
    MoveY(_rect, 90, 0.5f).SetDelay(0.2f).SetEase(Engine::Ease::OutExpo).OnComplete(std::move(onComplete));
}

void LoadingBar::Hide(std::function<void()> onComplete) {
    MoveY(_rect, -100, 0.3f).OnComplete(std::move(onComplete));
}

void LoadingBar::SetProgress(float progress, float time, std::function<void()> onCompleteTween) {
    auto* fill = _fill;
    // The goal is the anchor (progress, 0): a progress of 0.25 takes the fill's minimum anchor to
    // x = 0.25.
    auto& tween = Engine::Runtime::Current()
                      .tweens()
                      .To<Engine::Vector2>([fill] { return fill->anchorMin(); },
                                           [fill](Engine::Vector2 value) { fill->SetAnchorMin(value); },
                                           Engine::Vector2{progress, 0}, time)
                      .SetTarget(fill);
    if (onCompleteTween)
        tween.OnComplete(std::move(onCompleteTween));
}

void LoadingBar::Start() {
    // The shine is optional; without it no loop is started.
    if (!_brightness)
        return;
    auto* shine = _brightness;
    // A loop count of -1 has no end, so this tween runs until OnDestroy kills it.
    Engine::Runtime::Current()
        .tweens()
        .To<float>([shine] { return shine->anchoredPosition().x; },
                   [shine](float value) {
                       shine->SetAnchoredPosition({value, shine->anchoredPosition().y});
                   },
                   200, 1)
        .SetLoops(-1)
        .SetTarget(shine);
}

void LoadingBar::OnDestroy() {
    auto& tweens = Engine::Runtime::Current().tweens();
    // A tween left running would write through a transform that may be gone.
    for (const void* target : {static_cast<const void*>(_fill), static_cast<const void*>(_brightness),
                               static_cast<const void*>(_rect)})
        if (target)
            tweens.Kill(target);
}

} // namespace Nimbrel::Scene
