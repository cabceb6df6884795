#pragma once

#include "battle/fleet/FleetContext.h"
#include "data/LevelTables.h"
#include "data/UserDeck.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "match/MatchRecords.h"
#include "match/MoveRecords.h"
#include "match/NimbrelInstanceInfo.h"
#include "shell/scenes/SceneBase.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace NimbrelServer {
class Server;
}

namespace Nimbrel {
struct MissionDescriptors;
namespace Board {
class BoardEvents;
}
namespace Feedback {
class FeedbackView;
}
namespace PlayFab {
class PlayFabInventory;
class PlayFabProfile;
} // namespace PlayFab
} // namespace Nimbrel

namespace Nimbrel::Scene {

class FleetHandler;

// The fleet lobby FLEET: turns the deck into a fleet on a placement board, lets the player move and
// randomize it, and on ready either opens the context's mission or saves the deck and finds a match,
// counting the seconds of the search, then opens BATTLE.
class Fleet : public Talvex::SceneManagement::SceneBase<FleetContext> {
public:
    using NimbrelInstanceInfo = NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo;
    using MatchInfo = NimbrelServer::CommandData::Incoming::MatchInfo;
    using FindMatchInfo = NimbrelServer::CommandData::Incoming::FindMatchInfo;

    static constexpr const char* kCouldNotConnect = "ERROR_COULDNT_CONNECT_TO_SERVER";
    static constexpr float kMessageSeconds = 2;
    // The hexagon of radius 3 that every fleet board starts from.
    static constexpr int kBaseBoardSize = 37;

    // ---- set on the template: the board, the view and the data assets
    Board::BoardEvents* _board = nullptr;
    UserDeck* _userDeck = nullptr;
    const LevelGameShapeInfoDictionary* _gameShapeInfo = nullptr;
    const LevelMetaShapeInfoDictionary* _cachedLevelMetaHull = nullptr;
    const LevelMetaModInfoDictionary* _cachedLevelMetaMod = nullptr;
    FleetHandler* _viewHandler = nullptr;
    const MissionDescriptors* _missions = nullptr;

    void OnSceneContext(std::shared_ptr<FleetContext> context) override;

    // ---- bound on the template's buttons
    void OnReadyClicked();
    void RandomizeNimbrelPositions();
    void OnCloseButtonClick();

    // ---- the board's and the message box's callbacks
    void OnFormationChanged(const std::vector<NimbrelServer::Nimbrel>& entries);
    void OnValidateFormation(bool valid);
    void OnCloseDialog();

    // ---- the server's events
    void OnFindMatch(const FindMatchInfo& info);
    void OnMatchInfo(const MatchInfo& data);
    void OnDisconnect();
    void OnError(const std::string& text);

    // Speed and tiles of one fleet entry at its levels, mods included.
    std::array<int, 2> GetCardStats(const NimbrelInstanceInfo& entry) const;
    // [sum of speeds, 37 + sum of tiles] over the entries with a hull.
    std::array<int, 2> GetFleetStats(const std::vector<NimbrelInstanceInfo>& fleet) const;

    const std::vector<NimbrelInstanceInfo>& nimbs() const { return _nimbs; }
    bool isValidFleet() const { return _isValidFleet; }
    bool cancelingMatchmaking() const { return _cancelingMatchmaking; }
    int randomizeCount() const { return _randomizeCount; }
    bool matchmakingCounterRunning() const { return _matchmakingTimeCounter != 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The deck's entries that the inventory can resolve, in the deck's order; the rest are logged
    // and left out. Fills _deckIndexOfNimb alongside.
    std::vector<NimbrelInstanceInfo> ParseUserDeck();
    std::vector<Hexagon::Hex> HexesOf(const std::string& hullId, const Hexagon::Hex& anchor,
                                      int direction) const;
    void ShowFleet(bool forceRandomize);
    void SaveAndFindMatch();
    void ShowErrorPopup(const std::string& text);
    Engine::Routine MatchmakingCounterRoutine();
    void StopMatchmakingTimeCounter();
    void RemoveAllServerListeners();

    Feedback::FeedbackView* _feedbackView = nullptr;
    NimbrelServer::Server* _server = nullptr;
    std::vector<NimbrelInstanceInfo> _nimbs;
    // The deck entry each fleet entry came from: entries the inventory cannot resolve are left out,
    // so fleet and deck positions may differ.
    std::vector<std::size_t> _deckIndexOfNimb;
    bool _isValidFleet = false;
    bool _cancelingMatchmaking = false;
    int _randomizeCount = 0;
    PlayFab::PlayFabInventory* _playFabInventory = nullptr;
    PlayFab::PlayFabProfile* _playFabProfile = nullptr;
    Engine::RoutineId _matchmakingTimeCounter = 0;
    std::vector<Engine::Connection> _serverListeners;
};

} // namespace Nimbrel::Scene
