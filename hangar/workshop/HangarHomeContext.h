#pragma once

#include "shell/scenes/SceneContext.h"

namespace Nimbrel::Workshop {

// The hangar home's context; the home reads nothing from it.
class HangarHomeContext : public Talvex::SceneManagement::SceneContext {
public:
    bool onboarding = false;
};

} // namespace Nimbrel::Workshop
