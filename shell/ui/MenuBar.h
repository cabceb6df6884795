#pragma once

#include "engine/Signal.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/MenuBarButton.h"
#include "shell/ui/MenuBarContext.h"

#include <functional>
#include <map>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Nimbrel::Common::MenuBar {

// The bottom navigation bar of the home screens, the add-on scene MENU_BAR. Each button switches
// the main scene; its clicks stay dead from an accepted tap until the revealing transition ends.
class MenuBar : public Talvex::SceneManagement::SceneBase<MenuBarContext> {
public:
    void OnSceneContext(std::shared_ptr<MenuBarContext> given) override;
    void OnSceneLoaded() override;

    void ChangeScreen(SceneManagement::SceneName screen);
    void Show(std::function<void()> callback);
    void Hide();
    void SetBarEnabled(bool value);
    void UpdateSceneButtons();
    void OnSceneButtonClick(SceneManagement::SceneName scene);
    void OnTransitionInFinished();

    SceneManagement::SceneName currentScene() const { return _currentScene; }
    bool lockOtherButtons() const { return _lockOtherButtons; }
    MenuBarButton* ButtonOf(SceneManagement::SceneName scene) const;

    // Set on the template.
    std::vector<MenuBarButtonInspector> _sceneButtons;
    Engine::RectTransform* _buttonsContainer = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SlideTo(float y, std::function<void()> onComplete);

    std::map<SceneManagement::SceneName, MenuBarButton*> _sceneButtonsDict;
    SceneManagement::SceneName _currentScene = SceneManagement::SceneName::ARENA;
    bool _lockOtherButtons = false;
    Engine::Connection _transitionInFinished;
};

} // namespace Nimbrel::Common::MenuBar
