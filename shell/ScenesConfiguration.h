#pragma once

#include "shell/SceneContext.h"

#include <map>
#include <vector>

namespace Talvex::SceneManagement {

enum class SceneType { MAIN = 0, POPUP = 1, ADDON = 2 };

struct SceneConfig {
    int buildIndex = 0;
    SceneType type = SceneType::MAIN;
    std::vector<int> addons; // add-on scene names shown with this main scene, in order
    SceneContextPtr context; // default record when the opener gives none

    bool operator==(const SceneConfig&) const = default;
};

// The scene table as the controller knows it: scene names as integers.
class ScenesConfiguration {
public:
    virtual ~ScenesConfiguration() = default;

    int intInitialScene = 0;
    std::map<int, SceneConfig> scenesConfig;
};

} // namespace Talvex::SceneManagement
