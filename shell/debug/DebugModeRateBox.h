#pragma once

#include "engine/Component.h"

namespace Engine {
class Button;
}

// The debug panel's button that opens the rate-box popup.
class DebugModeRateBox : public Engine::Component {
public:
    Engine::Button* _button = nullptr; // set on the template

    void OnRateBoxClick();

protected:
    void Awake() override;
};
