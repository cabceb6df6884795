#pragma once

#include "shell/scenes/SceneContext.h"
#include "shell/scenes/SceneName.h"

#include <map>
#include <vector>

namespace Talvex::SceneManagement {

using Nimbrel::SceneManagement::SceneName;

enum class SceneType { MAIN = 0, POPUP = 1, ADDON = 2 };

struct SceneConfig {
    int buildIndex = 0;
    SceneType type = SceneType::MAIN;
    std::vector<SceneName> addons; // add-on scenes shown with this main scene, in order
    SceneContextPtr context;       // default record when the opener gives none

    bool operator==(const SceneConfig&) const = default;
};

// The scene table as the controller knows it.
class ScenesConfiguration {
public:
    virtual ~ScenesConfiguration() = default;

    SceneName intInitialScene = SceneName::INTRO;
    std::map<SceneName, SceneConfig> scenesConfig;
};

} // namespace Talvex::SceneManagement
