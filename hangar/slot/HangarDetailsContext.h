#pragma once

#include "shell/scenes/SceneContext.h"

namespace Nimbrel::Hangar {

// HANGAR_DETAILS opens on one deck slot; the overview makes a new one for every opening.
class HangarDetailsContext : public Talvex::SceneManagement::SceneContext {
public:
    int slotIndex = 0;
};

} // namespace Nimbrel::Hangar
