#pragma once

#include "backend/ChestRecords.h"
#include "shell/scenes/SceneContext.h"

#include <functional>
#include <vector>

namespace Nimbrel::Scene {

// One opened chest for the opening popup: what the server granted, and the opener's close.
class ChestContext : public Talvex::SceneManagement::SceneContext {
public:
    PlayFab::UnlockContainerItemResult unlockResult;
    std::vector<PlayFab::ItemModified> itemsModified;
    bool isTutorial = false;
    std::function<void()> onClose;
};

} // namespace Nimbrel::Scene
