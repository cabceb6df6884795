/*
 * Drives the look of one bar button through three states and passes its taps on. SetState is the
 * centre: it picks the sprite, then for Hide and InFocus cancels the running tweens and starts new
 * ones for position, colour and minimum size. The tweens carry this button as their target, which
 * is what lets the next change cancel them together. While in focus the button also owns a
 * temporary canvas that lifts it in the drawing order.
 */
#include "shell/ui/MenuBarButton.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

namespace Nimbrel::Common::MenuBar {

namespace {
// Seconds for most state tweens; the InFocus growth also waits this long before it starts.
constexpr float kStateTime = 0.15f;
const Engine::Color kHideBackground = Engine::Color::FromBytes(144, 157, 180, 255);
const Engine::Color kHideIcon = Engine::Color::FromBytes(150, 214, 236, 255);
} // namespace

void MenuBarButton::Awake() {
    // Must come before SetState, which writes _defaultSprite back to the image and would otherwise
    // write an empty name.
    if (_sceneImage)
        _defaultSprite = _sceneImage->sprite;
    // Forced because _state already starts as Hide; without it the call would return early and the
    // template's look would stay.
    SetState(MenuBarButtonState::Hide, true);
    if (_button)
        _clickListener = _button->onClick.AddListener([this] { OnButtonClick(); }, this);
}

void MenuBarButton::SetScene(SceneManagement::SceneName scene, ClickHandler onClick) {
    _scene = scene;
    _onClick = std::move(onClick);
}

void MenuBarButton::SetEnable(bool value) {
    if (_button)
        _button->interactable = value;
}

void MenuBarButton::SetState(MenuBarButtonState newState, bool forceChange) {
    // Repeating the current state does nothing, so tweens already on their way are not restarted.
    if (newState == _state && !forceChange)
        return;
    _state = newState;
    // Any state but Locked restores the sprite saved in Awake, so leaving Locked brings the normal
    // icon back.
    if (_sceneImage)
        _sceneImage->sprite = newState == MenuBarButtonState::Locked ? _lockedSprite : _defaultSprite;

    auto& runtime = Engine::Runtime::Current();
    switch (newState) {
    case MenuBarButtonState::Hide:
        // A quick change of state must not let the previous state's tweens finish over this one.
        runtime.tweens().Kill(this);
        // The canvas exists only for the focused look. The reference is cleared as well, so the
        // next InFocus adds a new one.
        if (auto* canvas = _tempCanvas.get())
            runtime.Destroy(canvas);
        _tempCanvas.reset();
        if (_background) {
            TweenAnchoredY(*_background, 0, kStateTime, Engine::Ease::Default);
            TweenColor(*_background, kHideBackground, kStateTime);
        }
        if (_sceneImage) {
            TweenAnchoredY(*_sceneImage, -28, kStateTime, Engine::Ease::Default);
            TweenColor(*_sceneImage, kHideIcon, kStateTime);
        }
        if (_label)
            TweenAnchoredY(*_label, -100, kStateTime, Engine::Ease::Default);
        TweenMinSize(_hideMinSize, kStateTime, 0, Engine::Ease::Default);
        break;
    case MenuBarButtonState::InFocus: {
        runtime.tweens().Kill(this);
        // A forced repeat, or a return from Locked, can find the canvas still there; it is then
        // reused rather than added twice.
        if (!_tempCanvas) {
            auto& canvas = gameObject().AddComponent<Engine::Canvas>();
            canvas.overrideSorting = true;
            canvas.sortingOrder = 12;
            _tempCanvas = &canvas;
        }
        if (_background) {
            TweenAnchoredY(*_background, 4, kStateTime, Engine::Ease::Default);
            TweenColor(*_background, Engine::Color::White(), kStateTime);
        }
        if (_sceneImage) {
            TweenAnchoredY(*_sceneImage, 0, 0.4f, Engine::Ease::OutBack);
            TweenColor(*_sceneImage, Engine::Color::White(), kStateTime);
        }
        if (_label)
            TweenAnchoredY(*_label, -25, kStateTime, Engine::Ease::Default);
        // Starts after 0.15 s and runs for 0.25 s, so the growth ends at 0.4 s, together with the
        // icon's 0.4 s move above.
        TweenMinSize(_focusMinSize, 0.25f, kStateTime, Engine::Ease::OutBack);
        break;
    }
    // Tweens begun by the previous state are not cancelled here and run to their end.
    case MenuBarButtonState::Locked:
        // Only the sprite changes: position, colours, size and the canvas stay as they were.
        break;
    }
}

void MenuBarButton::OnButtonClick() {
    // The lock is checked here as well as through interactable, because SetEnable does not look at
    // the state and may leave a locked button clickable.
    if (_state == MenuBarButtonState::Locked)
        return;
    if (_onClick)
        _onClick(_scene);
}

// Undoes the wiring of Awake and SetScene, so later clicks reach neither this button nor the bar's
// handler.
void MenuBarButton::Destroy() {
    if (_button)
        _button->onClick.RemoveListener(_clickListener);
    _onClick = nullptr;
}

void MenuBarButton::TweenAnchoredY(Engine::Component& graphic, float y, float duration, Engine::Ease ease) {
    auto* rect = Engine::RectTransform::Of(graphic.gameObject());
    if (!rect)
        return;
    Engine::Runtime::Current()
        .tweens()
        .To<float>([rect] { return rect->anchoredPosition().y; },
                   [rect](float v) {
                       // Only y is animated; x is read afresh so that a layout change during the
                       // tween is kept.
                       rect->SetAnchoredPosition({rect->anchoredPosition().x, v});
                   },
                   y, duration)
        .SetEase(ease)
        .SetTarget(this);
}

void MenuBarButton::TweenColor(Engine::Image& image, Engine::Color color, float duration) {
    // The lambdas outlive this call, so they hold a pointer to the image rather than the reference
    // parameter.
    auto* target = &image;
    Engine::Runtime::Current()
        .tweens()
        .To<Engine::Color>([target] { return target->color; },
                           [target](Engine::Color c) { target->color = c; }, color, duration)
        .SetTarget(this);
}

void MenuBarButton::TweenMinSize(Engine::Vector2 size, float duration, float delay, Engine::Ease ease) {
    auto* element = _layoutElement;
    if (!element)
        return;
    Engine::Runtime::Current()
        .tweens()
        .To<Engine::Vector2>(
            [element] {
                // Width and height travel as one vector, so a single tween keeps them in step.
                return Engine::Vector2{element->minWidth, element->minHeight};
            },
            [element](Engine::Vector2 v) {
                element->minWidth = v.x;
                element->minHeight = v.y;
            },
            size, duration)
        .SetDelay(delay)
        .SetEase(ease)
        .SetTarget(this);
}

} // namespace Nimbrel::Common::MenuBar
