/*
 * Keeps the bar's buttons in step with the current main scene. Awake gives the authored buttons
 * their scene and click handler; OnSceneContext stores which scene is in focus and whether the
 * rest are locked, and UpdateSceneButtons turns that into button states. A tap goes through
 * ChangeScreen, which asks SceneControl for the load and disables the bar until the transition-in
 * signal enables it again.
 */
#include "shell/ui/MenuBar.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "shell/scenes/SceneControl.h"

namespace Nimbrel::Common::MenuBar {

using SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;

void MenuBar::Awake() {
    for (const auto& entry : _sceneButtons) {
        if (!entry.button)
            continue;
        // If two entries name the same scene, the later one takes the map slot, though both get a
        // click handler.
        _sceneButtonsDict[entry.scene] = entry.button;
        entry.button->SetScene(entry.scene, [this](SceneName scene) { OnSceneButtonClick(scene); });
    }
    if (auto* control = SceneControl::Instance())
        _transitionInFinished = control->onTransitionInFinished.Connect([this] { OnTransitionInFinished(); });
    SetBarEnabled(false);
}

void MenuBar::OnDestroy() {
    _transitionInFinished.Disconnect();
}

void MenuBar::OnSceneContext(std::shared_ptr<MenuBarContext> given) {
    // A null context keeps the previous scene and lock flag, at first ARENA and unlocked.
    if (!given)
        return;
    _currentScene = given->screen;
    _lockOtherButtons = given->lockOtherButtons;
}

void MenuBar::OnSceneLoaded() {
    UpdateSceneButtons();
    SetBarEnabled(false);
}

void MenuBar::ChangeScreen(SceneName screen) {
    auto* control = SceneControl::Instance();
    // When the load is refused, the bar keeps its focus and its clicks as they were.
    if (!control || !control->LoadMainScene(screen, nullptr, FullscreenVFXType::WIPE_IN,
                                            FullscreenVFXType::WIPE_OUT, false))
        return;
    SetBarEnabled(false);
    _currentScene = screen;
    UpdateSceneButtons();
}

void MenuBar::Show(std::function<void()> callback) {
    SlideTo(0, std::move(callback));
}

void MenuBar::Hide() {
    SlideTo(-300, nullptr);
}

void MenuBar::SlideTo(float y, std::function<void()> onComplete) {
    auto* rect = _buttonsContainer;
    if (!rect) {
        // With no container there is nothing to slide, but the callback still runs, so work
        // chained to it goes on.
        if (onComplete)
            onComplete();
        return;
    }
    auto& tween = Engine::Runtime::Current().tweens().To<float>(
        [rect] { return rect->anchoredPosition().y; },
        [rect](float v) {
            // x is read again on each step, so the slide changes only y.
            rect->SetAnchoredPosition({rect->anchoredPosition().x, v});
        },
        y, 0.2f);
    tween.SetTarget(rect);
    if (onComplete)
        tween.OnComplete(std::move(onComplete));
}

void MenuBar::SetBarEnabled(bool value) {
    // The current scene's button stays off even when value is true, so a tap cannot ask for the
    // scene already in focus.
    for (const auto& entry : _sceneButtons)
        if (entry.button)
            entry.button->SetEnable(value && entry.scene != _currentScene);
}

void MenuBar::UpdateSceneButtons() {
    for (auto& [scene, button] : _sceneButtonsDict) {
        if (scene == _currentScene)
            button->SetState(MenuBarButtonState::InFocus, false);
        else if (_lockOtherButtons)
            button->SetState(MenuBarButtonState::Locked, false);
        else
            button->SetState(MenuBarButtonState::Hide, false);
    }
    if (auto* current = ButtonOf(_currentScene))
        current->SetEnable(false);
    else
        Engine::Log::Warning(std::string("Menu bar has no button for scene ") +
                             SceneManagement::SceneNameText(_currentScene));
}

void MenuBar::OnSceneButtonClick(SceneName scene) {
    ChangeScreen(scene);
}

void MenuBar::OnTransitionInFinished() {
    SetBarEnabled(true);
}

MenuBarButton* MenuBar::ButtonOf(SceneName scene) const {
    auto it = _sceneButtonsDict.find(scene);
    return it == _sceneButtonsDict.end() ? nullptr : it->second;
}

} // namespace Nimbrel::Common::MenuBar
