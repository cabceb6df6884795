#pragma once

#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace Nimbrel::Scene {

// The fleet lobby's buttons: ready and back.
class FleetHandler : public Engine::Component {
public:
    Engine::Button* readyButton = nullptr; // set on the template
    Engine::Button* backButton = nullptr;
    Engine::Button* randomizeButton = nullptr;

    void SetBackButtonActive(bool active);
    void SetNavButtonsDisabled();
    void SetNavButtonsEnabled();
};

} // namespace Nimbrel::Scene
