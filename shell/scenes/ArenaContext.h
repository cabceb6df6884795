#pragma once

#include "shell/scenes/SceneContext.h"

#include <memory>

namespace Nimbrel::Scene {

// The fleet lobby's context; the home screen only hands it on.
class FleetContext;

// The context of the home screen ARENA. Authored ones are shared for the whole run.
class ArenaContext : public Talvex::SceneManagement::SceneContext {
public:
    bool enableTutorial = true; // the chest and crafting tutorial may run
    bool showChest = true;
    bool showProfileStoreButtons = true;
    bool useLocalResourcesValues = false; // the top bar starts from the totals in the settings store
    bool lockMenuBar = false;
    std::shared_ptr<FleetContext> customFleetContext; // none: FLEET's default
};

} // namespace Nimbrel::Scene
