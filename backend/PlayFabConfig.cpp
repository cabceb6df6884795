/*
 * Writes the configured title id into the client library's settings asset, which is loaded from
 * the resources by path. If the asset is not found, the error goes to the caller and nothing is
 * written.
 */
#include "backend/PlayFabConfig.h"

#include "engine/Runtime.h"
#include "platform/backend/BackendSettings.h"

namespace Nimbrel::PlayFab {

Engine::Result<void> PlayFabConfig::UpdateSharedSettings() const {
    auto shared = GetSharedSettings();
    if (!shared)
        return shared.error();
    (*shared)->TitleId = playFabSettings.TitleId;
    return {};
}

Engine::Result<Platform::Backend::BackendSettings*> PlayFabConfig::GetSharedSettings() {
    // Resources hold at most one asset per path: the count is 0 or 1.
    auto* settings =
        Engine::Runtime::Current().LoadAsset<Platform::Backend::BackendSettings>(SharedSettingsPath);
    // Null is the zero case, the only count besides one, hence the fixed 0 in the text.
    if (!settings)
        return Engine::Error{"The number of PlayFabSharedSettings objects should be 1: 0"};
    return settings;
}

} // namespace Nimbrel::PlayFab
