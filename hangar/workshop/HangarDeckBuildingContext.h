#pragma once

#include "shell/scenes/SceneContext.h"

#include <functional>

namespace Nimbrel::Workshop {

// The deck-building popup's context; the hangar home makes a new one for each opening.
class HangarDeckBuildingContext : public Talvex::SceneManagement::SceneContext {
public:
    std::function<void()> OnNimbrelDeploy;
    std::function<void()> OnNimbrelDeployError;
    std::function<void()> OnClose;
    bool isTutorial = false;
};

} // namespace Nimbrel::Workshop
