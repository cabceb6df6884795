/*
 * Runs two tweens side by side, one on the backdrop's alpha and one on the panel's anchored x,
 * both lasting kTime. Awake records the backdrop's authored alpha, so it has to run before Show,
 * which fades from zero up to that value. Hide takes the alpha to zero and the panel one screen
 * width to the right. A null backdrop or panel skips its own tween and leaves the other running.
 */
#include "shell/ui/SettingsView.h"

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace {
constexpr float kTime = 0.3f;
}

void SettingsView::Awake() {
    if (background)
        _backgroundAlpha = background->color->a;
}

void SettingsView::Show() {
    auto& tweens = Engine::Runtime::Current().tweens();
    if (auto* image = background)
        tweens
            .FromTo<float>(
                0, [image](float a) { image->color.Set(&Engine::Color::a, a); }, _backgroundAlpha, kTime)
            .SetTarget(image);
    // The tween starts from the x the panel has now; nothing here moves it off screen first.
    if (auto* rect = container)
        tweens
            .To<float>([rect] { return rect->anchoredPosition().x; },
                       [rect](float x) {
                           rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                       },
                       0, kTime)
            .SetTarget(rect);
}

void SettingsView::Hide(std::function<void()> onComplete) {
    auto& tweens = Engine::Runtime::Current().tweens();
    if (auto* image = background)
        tweens
            .To<float>([image] { return image->color->a; },
                       [image](float a) { image->color.Set(&Engine::Color::a, a); }, 0, kTime)
            .SetTarget(image);
    auto* rect = container;
    // With no slide to wait for, the callback runs before Hide returns, while the backdrop may
    // still be fading.
    if (!rect) {
        if (onComplete)
            onComplete();
        return;
    }
    auto& slide = tweens.To<float>([rect] { return rect->anchoredPosition().x; },
                                   [rect](float x) {
                                       rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                                   },
                                   Engine::Screen::width(), kTime);
    slide.SetTarget(rect);
    // Completion hangs on the slide alone, not on the fade.
    if (onComplete)
        slide.OnComplete(std::move(onComplete));
}
