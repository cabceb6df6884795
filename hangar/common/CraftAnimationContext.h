#pragma once

#include "shell/scenes/SceneContext.h"

#include <functional>
#include <string>

namespace Nimbrel::Hangar {

// What CRAFT_ANIMATION shows. The opener makes a new one for every opening and closes the popup
// from OnCollectClick, which every opener sets.
class CraftAnimationContext : public Talvex::SceneManagement::SceneContext {
public:
    std::string itemId;
    std::string type; // "HULL", "SKILL" or "MOD"
    int itemLevel = 1;
    bool isUpgrade = false;
    std::function<void()> OnCollectClick;
};

} // namespace Nimbrel::Hangar
