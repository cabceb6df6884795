/*
 * Declares the store screen, which is configured by its template and finds its loading view and
 * store service at run time.
 */
#pragma once

#include "backend/StoreInfo.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneContext.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class Connection;
class GameObject;
} // namespace Engine
class PlayerInfo;
namespace Nimbrel {
namespace PlayFab {
class PlayFabStore;
}
namespace Scene {
class Profile;
}
namespace Common {
class LoadingViewHandler;
}
namespace Feedback {
class FeedbackView;
}
} // namespace Nimbrel

namespace Nimbrel::Scene {

// STORE_PLAYFAB: one panel per store of the listings' order.
class Store : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    static constexpr float kCountSeconds = 1.5f;

    // Set on the template.
    PlayFab::StoreInfo* _cachedStores = nullptr;
    PlayerInfo* _playerInfo = nullptr;
    // A store whose id has no entry here gets no panel.
    std::map<std::string, std::string> _storePanels; // store id to panel template
    // Parent of every panel; without it LoadStore creates none.
    Engine::GameObject* _storesContainer = nullptr;
    Profile* _smallProfile = nullptr;

    ~Store() override;

    void LoadStore(const PlayFab::Store& store);
    void UpdateProfileView();
    void UpdateStore();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Looked up by tag in Awake and null if not found; UpdateStore then works without the loading
    // view.
    Common::LoadingViewHandler* _loadingViewHandler = nullptr;
    // Also found by tag; when null, UpdateStore returns without doing anything.
    PlayFab::PlayFabStore* _playFabStore = nullptr;
    // LoadStore adds two connections per panel, one for each signal it listens to.
    std::vector<Engine::Connection> _panelSubscriptions;
};

} // namespace Nimbrel::Scene
