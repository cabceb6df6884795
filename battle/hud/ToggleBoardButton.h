#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

namespace Engine {
class Button;
class Image;
} // namespace Engine

namespace Nimbrel::Scene {

// Switches the camera between the boards; only during the local player's turn.
class ToggleBoardButton : public Engine::Component {
public:
    Engine::Image* frame = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Button* button = nullptr;
    Engine::Signal<> OnClick;
    bool isOn = false;

    void SetInteraction(bool enable) { isOn = enable; }
    // The same as a tap: raises OnClick only while on.
    void OnClickHandler();

protected:
    void Start() override;
};

} // namespace Nimbrel::Scene
