#pragma once

#include "shell/scenes/SceneName.h"
#include "shell/scenes/ScenesConfiguration.h"

#include <utility>
#include <vector>

namespace Nimbrel::SceneManagement {

struct NimbrelSceneConfig {
    int buildIndex = 0;
    Talvex::SceneManagement::SceneType type = Talvex::SceneManagement::SceneType::MAIN;
    std::vector<SceneName> addons;
    Talvex::SceneManagement::SceneContextPtr context;
};

// The game's authored scene table, in authored order; the controller's table is rebuilt from it.
class NimbrelScenesConfiguration : public Talvex::SceneManagement::ScenesConfiguration {
public:
    SceneName initialScene = SceneName::INTRO;
    // In authored order.
    std::vector<std::pair<SceneName, NimbrelSceneConfig>> scenes;

    // Runs whenever the asset is loaded or edited.
    void CopyValuesToParent();
};

} // namespace Nimbrel::SceneManagement
