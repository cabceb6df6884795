#pragma once

#include "backend/IPlayFabLogin.h"
#include "backend/IntroContext.h"
#include "backend/PlayFabLogin.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "shell/scenes/SceneBase.h"

#include <memory>
#include <string>

class CachedParts;
class PlayerInfo;

namespace Engine {
class AudioSource;
}
namespace Nimbrel {
struct MissionDescriptors;
}
namespace Nimbrel::Feedback {
class FeedbackView;
}
namespace Nimbrel::PlayFab {
class PlayFabLogin;
}

namespace Nimbrel::Scene {

class LoadingBar;
class MaintenancePopup;

// The first screen of every run: creates the backend and match server objects once, signs in,
// handles the road's outcomes and opens the next tutorial mission or the arena.
class Intro : public Talvex::SceneManagement::SceneBase<IntroContext>, public PlayFab::IPlayFabLogin {
public:
    static constexpr const char* PlayFabResource = "PlayFab";
    static constexpr const char* ServerResource = "Server";

    // Set on the template.
    PlayerInfo* _playerInfo = nullptr;
    CachedParts* _cachedParts = nullptr;
    MaintenancePopup* _maintenancePopup = nullptr;
    std::shared_ptr<MissionDescriptors> _missions;
    LoadingBar* _preloaderBar = nullptr;
    Engine::AudioSource* _audioSource = nullptr;
    std::string _storePageUrl; // opened when the app must update

    void OnSceneLoaded() override;
    void OnLoginSuccess() override;
    void OnLoginError(const std::string& errorType) override;
    void OnMustUpdate(const std::string& version) override;
    void OnMaintenance(const std::map<std::string, std::string>& message) override;
    void GoToArenaOrTutorial();

    PlayFab::PlayFabLogin* playFabLogin() const { return _playFabLogin.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine SignIn();
    Engine::Routine OpenNextScreen();
    void StartLogin(Engine::GameObject& playFab);

    Engine::Ref<PlayFab::PlayFabLogin> _playFabLogin;
    Feedback::FeedbackView* _feedbackView = nullptr;
};

} // namespace Nimbrel::Scene
