#pragma once

#include "backend/PlayFabSettings.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <cassert>
#include <string>
#include <utility>

namespace Platform::Backend {
class BackendClient;
}

namespace Nimbrel::PlayFab {

// On the "PlayFab" object: the backend client that the login owns, the settings it runs with and
// the player of the last login. The other backend components reach the service through it.
class PlayFabConnection : public Engine::Component {
public:
    void SetClient(Platform::Backend::BackendClient* client) { _client = client; }
    bool hasClient() const { return _client != nullptr; }
    Platform::Backend::BackendClient& client() const {
        assert(_client && "no backend client set on the PlayFab object");
        return *_client;
    }

    void SetSettings(PlayFabSettings settings) { _settings = std::move(settings); }
    const PlayFabSettings& settings() const { return _settings; }

    void SetPlayFabId(std::string playFabId) { _playFabId = std::move(playFabId); }
    const std::string& playFabId() const { return _playFabId; }

private:
    Platform::Backend::BackendClient* _client = nullptr; // not ours: the login's
    PlayFabSettings _settings;
    std::string _playFabId;
};

// A backend component's neighbour on the same object; its absence is a template mistake.
template <class T> T& Sibling(const Engine::Component& component) {
    T* found = component.gameObject().GetComponent<T>();
    assert(found && "missing backend component on the PlayFab object");
    return *found;
}

} // namespace Nimbrel::PlayFab
