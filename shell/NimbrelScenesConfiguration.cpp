/*
 * Rebuilds the integer-keyed scene table from the authored one keyed by SceneName.
 */
#include "shell/NimbrelScenesConfiguration.h"

namespace Nimbrel::SceneManagement {

void NimbrelScenesConfiguration::CopyValuesToParent() {
    intInitialScene = ToInt(initialScene);
    // Starting from an empty table lets a repeated call replace the old entries; emplace would
    // otherwise keep them.
    scenesConfig = {};
    for (const auto& [name, authored] : scenes) {
        Talvex::SceneManagement::SceneConfig config;
        config.buildIndex = authored.buildIndex;
        config.type = authored.type;
        config.context = authored.context;
        for (SceneName addon : authored.addons)
            config.addons.push_back(ToInt(addon));
        scenesConfig.emplace(ToInt(name), std::move(config));
    }
}

} // namespace Nimbrel::SceneManagement
