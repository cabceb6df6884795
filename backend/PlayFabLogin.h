#pragma once

#include "backend/IPlayFabLogin.h"
#include "backend/LevelsInfo.h"
#include "backend/LoginRecords.h"
#include "backend/NimbrelPlayFabErrorCode.h"
#include "backend/PlayFabConfig.h"
#include "backend/PlayFabDataAssets.h"
#include "backend/StoreInfo.h"
#include "data/NimbrelDeck.h"
#include "engine/Component.h"
#include "engine/Result.h"
#include "platform/backend/LoginModels.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Backend {
class BackendClient;
struct ServiceError;
} // namespace Platform::Backend

namespace Nimbrel::PlayFab {

class PlayFabInventory;
class PlayFabNews;
class PlayFabStore;
class PlayFabUtil;
class PlayFabVersionChecker;

// Signs the player in with the device's identifier, applies the version and maintenance gates
// and loads the start-up state into the shared data assets in a fixed order, reporting through
// loginCallbacks. Each Login starts a new attempt: answers that arrive for an earlier one, and
// anything after an attempt has failed, are dropped, so every attempt ends in exactly one report.
class PlayFabLogin : public Engine::Component {
public:
    using ReadOnlyData = std::map<std::string, Platform::Backend::UserDataRecord>;
    using TitleData = std::map<std::string, std::string>;
    using OnFailure = std::function<void(NimbrelPlayFabErrorCode code)>;
    using OnError = std::function<void(const std::string& message)>;

    struct Assets {
        PlayFabDataAssets data;
        LevelsInfo* levelInfo = nullptr;
        StoreInfo* stores = nullptr;
    };

    PlayFabLogin(PlayFabConfig* config, Platform::Backend::GetPlayerCombinedInfoRequestParams infoParams,
                 const Assets& assets);
    ~PlayFabLogin() override;

    IPlayFabLogin* loginCallbacks = nullptr; // not ours: the intro's
    std::string playFabId;
    std::string sessionTicket;

    void Login();
    const std::optional<Platform::Backend::LoginResult>& GetLoginInfo() const { return _loginInfo; }
    PlayFabConfig* GetConfig() const { return _config; }

    void BootstrapPlayer(std::function<void(const BootstrapData&)> onSuccess, OnFailure onFailure,
                         OnError onError);
    // Answers before it returns unless the player lacks tutorials of "skip-tutorials"; unreadable
    // tutorial lists go to onError.
    void UpdateCompletedTutorials(const ReadOnlyData& readOnlyData, const TitleData& titleData,
                                  std::function<void(const std::vector<std::string>&)> onSuccess,
                                  OnFailure onFailure, OnError onError);
    static Engine::Result<bool> UserHasDeprecatedTutorials(const ReadOnlyData& readOnlyData,
                                                           const TitleData& titleData);
    // The stored deck; entries that share a slot are renumbered 0..n-1 in list order.
    static Engine::Result<NimbrelServer::NimbrelDeck> HandleUserDeck(const std::string& deckText);
    void HandleStatistics(const std::vector<Platform::Backend::StatisticValue>& statistics);

protected:
    void Awake() override;

private:
    // One attempt, step by step; answers of an attempt that was replaced or failed resume nothing.
    Engine::Routine Attempt();
    // Beside the attempt: the guest name is set when it answers, and nothing waits for it.
    Engine::Routine NameGuest();
    // The state the login answer carries; true when there are stores to load.
    Engine::Result<bool> ApplyLoginAnswer(const Platform::Backend::LoginResult& result);
    Engine::Result<void> ApplyBootstrap(const BootstrapData& data);
    void ApplyStoredPlayer(const std::vector<std::string>& tutorials);
    void StoreItems(const std::vector<Platform::Backend::ItemInstance>& inventory,
                    NimbrelServer::NimbrelDeck deck);
    void HandleGuestName(const std::optional<Platform::Backend::PlayerProfileModel>& profile);
    void HandleMetaInstances();
    void HandleNymbSlots();
    void StopAttempt();
    void ReportError(const std::string& errorType);
    Platform::Backend::BackendClient& Client();

    PlayFabConfig* _config = nullptr;
    Platform::Backend::GetPlayerCombinedInfoRequestParams _infoParams;
    Assets _assets;
    std::optional<Platform::Backend::LoginResult> _loginInfo;
    PlayFabUtil* _util = nullptr;
    PlayFabSettings _settings;
    PlayFabStore* _store = nullptr;
    PlayFabNews* _news = nullptr;
    PlayFabVersionChecker* _versionChecker = nullptr;
    PlayFabInventory* _playfabInventory = nullptr;
    std::unique_ptr<Platform::Backend::BackendClient> _client; // when the object has none of its own
    Engine::RoutineId _attemptRoutine = 0;
    Engine::RoutineId _guestNameRoutine = 0;
};

} // namespace Nimbrel::PlayFab
