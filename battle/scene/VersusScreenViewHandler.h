/*
 * Sits between the intro's animation events and the popup, so that the popup needs to know neither
 * the dispatcher nor the labels.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

#include <functional>
#include <string>

namespace Engine {
class Text;
}

class VFXEventDispatcher;

namespace Nimbrel::Scene {

// The intro's two names; the intro animation's end raises onAnimationComplete.
class VersusScreenViewHandler : public Engine::Component {
public:
    // Holds a single callback: a new assignment replaces the earlier one, and empty means nobody
    // is told.
    std::function<void()> onAnimationComplete;
    Engine::Text* rivalLabel = nullptr;
    Engine::Text* playerLabel = nullptr;
    VFXEventDispatcher* eventDispatcher = nullptr;

    void SetNames(const std::string& playerName, const std::string& rivalName);

protected:
    void Awake() override;

private:
    Engine::Connection _complete;
};

} // namespace Nimbrel::Scene
