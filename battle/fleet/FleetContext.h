#pragma once

#include "shell/scenes/SceneContext.h"

#include <memory>
#include <string>

namespace Nimbrel {
struct CustomUserDeck; // a fixed fleet of the data layer's descriptor assets
}

namespace Nimbrel::Scene {

// The context of the fleet lobby FLEET.
class FleetContext : public Talvex::SceneManagement::SceneContext {
public:
    std::string missionId;                      // a mission of the mission table; empty for an online match
    std::shared_ptr<CustomUserDeck> customDeck; // none: the player's deck
    bool showBackButton = true;
};

} // namespace Nimbrel::Scene
