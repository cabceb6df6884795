/*
 * Declares a bar button whose owner assigns a scene with SetScene, then controls the look with
 * SetState and the clicks with SetEnable. The two are independent: a state change does not touch
 * whether the button can be pressed.
 */
#pragma once

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UIEvent.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/MenuBarContext.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Image;
class LayoutElement;
class Text;
} // namespace Engine

namespace Nimbrel::Common::MenuBar {

// One button of the menu bar: its look follows its state, a tap reports its scene.
class MenuBarButton : public Engine::Component {
public:
    using ClickHandler = std::function<void(SceneManagement::SceneName)>;

    void SetScene(SceneManagement::SceneName scene, ClickHandler onClick);
    void SetEnable(bool value);
    // forceChange applies the look again even when newState is already the current state.
    void SetState(MenuBarButtonState newState, bool forceChange);
    void OnButtonClick();
    void Destroy();

    MenuBarButtonState state() const { return _state; }
    SceneManagement::SceneName scene() const { return _scene; }
    Engine::Canvas* tempCanvas() const { return _tempCanvas.get(); }

    // Set on the template.
    std::string _lockedSprite;
    Engine::Image* _background = nullptr;
    Engine::Image* _sceneImage = nullptr;
    Engine::Text* _label = nullptr;
    Engine::Button* _button = nullptr;
    Engine::LayoutElement* _layoutElement = nullptr;
    // Minimum width and height asked of the layout in InFocus and in Hide. With the defaults a
    // focused button asks for 30 against 10, three times the width.
    Engine::Vector2 _focusMinSize{30, 0};
    Engine::Vector2 _hideMinSize{10, 0};

protected:
    void Awake() override;

private:
    void TweenAnchoredY(Engine::Component& graphic, float y, float duration, Engine::Ease ease);
    void TweenColor(Engine::Image& image, Engine::Color color, float duration);
    void TweenMinSize(Engine::Vector2 size, float duration, float delay, Engine::Ease ease);

    std::string _defaultSprite;
    // Set on entering InFocus and cleared on entering Hide; Locked leaves it as it finds it.
    Engine::Ref<Engine::Canvas> _tempCanvas;
    MenuBarButtonState _state = MenuBarButtonState::Hide;
    SceneManagement::SceneName _scene = SceneManagement::SceneName::ARENA;
    ClickHandler _onClick;
    // Kept so that Destroy can remove the listener added in Awake.
    Engine::ListenerId _clickListener = 0;
};

} // namespace Nimbrel::Common::MenuBar
