#pragma once

#include "shell/scenes/SceneContext.h"

namespace Nimbrel::Scene {

// The intro's context: isReload when the periodic check sends the player back to sign in again.
class IntroContext : public Talvex::SceneManagement::SceneContext {
public:
    bool isReload = false;
};

} // namespace Nimbrel::Scene
