/*
 * Rebuilds the inherited scene table, keyed by name, from the authored list.
 */
#include "shell/scenes/NimbrelScenesConfiguration.h"

namespace Nimbrel::SceneManagement {

void NimbrelScenesConfiguration::CopyValuesToParent() {
    intInitialScene = initialScene;
    // Emptied first, so a rerun drops removed scenes; with a repeated name, emplace keeps the
    // first entry.
    scenesConfig = {};
    for (const auto& [name, authored] : scenes) {
        Talvex::SceneManagement::SceneConfig config;
        config.buildIndex = authored.buildIndex;
        config.type = authored.type;
        config.context = authored.context;
        config.addons = authored.addons;
        scenesConfig.emplace(name, std::move(config));
    }
}

} // namespace Nimbrel::SceneManagement
