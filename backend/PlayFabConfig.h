#pragma once

#include "backend/PlayFabSettings.h"
#include "engine/Result.h"

namespace Platform::Backend {
struct BackendSettings;
}

namespace Nimbrel::PlayFab {

// The backend configuration asset: the settings the game's requests run with.
class PlayFabConfig {
public:
    // The client library's own settings asset, found under this resource path.
    static constexpr const char* SharedSettingsPath = "PlayFabSharedSettings";

    PlayFabSettings playFabSettings;

    const PlayFabSettings& GetSettings() const { return playFabSettings; }
    // Copies the title id into the client library's settings, so every request goes to this title.
    Engine::Result<void> UpdateSharedSettings() const;
    // The one settings asset of the client library; anything but exactly one is an error.
    static Engine::Result<Platform::Backend::BackendSettings*> GetSharedSettings();
};

} // namespace Nimbrel::PlayFab
