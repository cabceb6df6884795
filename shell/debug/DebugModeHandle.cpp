/*
 * Slides the panel by tweening its horizontal anchors, with both tweens sharing one duration and
 * ease. The open and close buttons lead to TweenAnchors, while Close moves the panel without a
 * tween.
 */
#include "shell/debug/DebugModeHandle.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"

namespace {
constexpr float kSlideTime = 0.3f;
}

void DebugModeHandle::Awake() {
    if (_openButton)
        _openButton->onClick.AddListener([this] { OnOpenClicked(); }, this);
    if (_closeButton)
        _closeButton->onClick.AddListener([this] { OnCloseClicked(); }, this);
}

void DebugModeHandle::Start() {
    _containerTransform = &Engine::RectTransform::Ensure(gameObject());
}

void DebugModeHandle::OnOpenClicked() {
    // Set before the tweens are made, so the opening slide itself also runs with game time
    // stopped.
    Engine::Runtime::Current().tweens().SetDefaultIgnoreTimeScale(true);
    TweenAnchors(0, 1, false);
    ShowOpenHandle(false);
}

void DebugModeHandle::OnCloseClicked() {
    // Anchors 0 to 1 span the parent's width; 1 to 2 span the same width just beyond its right
    // edge.
    TweenAnchors(1, 2, true);
}

void DebugModeHandle::TweenAnchors(float minX, float maxX, bool restoreTimeScale) {
    // A call may come before Start has filled _containerTransform, so the transform is then
    // fetched directly.
    auto* rect = _containerTransform ? _containerTransform : &Engine::RectTransform::Ensure(gameObject());
    auto& tweens = Engine::Runtime::Current().tweens();
    tweens
        .To<Engine::Vector2>([rect] { return rect->anchorMin(); },
                             [rect](Engine::Vector2 v) { rect->SetAnchorMin(v); }, Engine::Vector2{minX, 0},
                             kSlideTime)
        .SetEase(Engine::Ease::OutBack)
        .SetTarget(rect);
    tweens
        .To<Engine::Vector2>([rect] { return rect->anchorMax(); },
                             [rect](Engine::Vector2 v) { rect->SetAnchorMax(v); }, Engine::Vector2{maxX, 1},
                             kSlideTime)
        .SetEase(Engine::Ease::OutBack)
        .SetTarget(rect)
        .OnComplete([this, restoreTimeScale] {
            // The default is restored only when the closing slide ends, so the closing tweens are
            // still created under the setting that ignores the time scale.
            if (restoreTimeScale)
                Engine::Runtime::Current().tweens().SetDefaultIgnoreTimeScale(false);
            ShowOpenHandle(true);
        });
}

void DebugModeHandle::Close() {
    auto* rect = _containerTransform ? _containerTransform : &Engine::RectTransform::Ensure(gameObject());
    // Shifts by the panel's own width and keeps y: a panel 800 wide gets x = 800.
    rect->SetAnchoredPosition({rect->rect().width, rect->anchoredPosition().y});
    ShowOpenHandle(true);
}

void DebugModeHandle::ShowOpenHandle(bool show) {
    if (_openHandle)
        _openHandle->SetActive(show);
}
