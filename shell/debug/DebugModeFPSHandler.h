#pragma once

#include "engine/Component.h"

class FPSCounter;
namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

// The debug panel's switch for the frame-rate counter, remembered under "FPSEnabled".
class DebugModeFPSHandler : public Engine::Component {
public:
    FPSCounter* _fpsCounter = nullptr;
    Engine::Image* _buttonBG = nullptr;
    Engine::Text* _buttonLabel = nullptr;
    Engine::Button* _button = nullptr; // its taps switch the counter

    void OnToggle();
    void UpdateView();
    bool enabledCounter() const { return _enabled; }

protected:
    void Awake() override;
    void Start() override;

private:
    bool _enabled = false;
};
