#pragma once

#include "battle/hud/SkillButtonState.h"
#include "battle/scene/PlayerType.h"
#include "data/SkillInfo.h"
#include "engine/Component.h"
#include "engine/HexCoord.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Time.h"
#include "match/BoardRecords.h"
#include "match/MatchRecords.h"
#include "match/MoveRecords.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CachedParts;
class PlayerInfo;

namespace Engine {
class AudioClip;
class GameObject;
} // namespace Engine

namespace NimbrelServer {
class Server;
}

namespace Nimbrel {
struct BalloonDescriptors;
}

namespace Nimbrel::Feedback {
class FeedbackView;
}

namespace Nimbrel::Scene {

class BattleHUDScreenViewHandler;
class BattleScreenViewHandler;

// The battle controller: turns the server's commands into what the player sees, one command at a
// time (each presentation holds the server's queue until its last animation or pause has ended),
// and the player's taps and skill choices into shots and skill uses. It sits on the object of both
// view handlers; the mission scene drives the same controller in its own scene.
class BattleEvents : public Engine::Component {
public:
    using HexCoord = Engine::HexCoord;
    using Player = NimbrelServer::CommandData::Incoming::Player;
    using MatchInfo = NimbrelServer::CommandData::Incoming::MatchInfo;
    using GameData = NimbrelServer::CommandData::Incoming::GameData;
    using SkillInstanceInfo = NimbrelServer::CommandData::Incoming::SkillInstanceInfo;
    using ModuleInfo = NimbrelServer::CommandData::Incoming::ModuleInfo;

    // ---- set on the template; the containers, the music and the descriptors may be absent
    Engine::GameObject* _battleHUDContainer = nullptr;
    Engine::GameObject* _backgroundContainer = nullptr;
    std::shared_ptr<const BalloonDescriptors> _balloonDescriptors;
    PlayerInfo* _playerInfo = nullptr;
    std::shared_ptr<const Engine::AudioClip> _bgm;
    CachedParts* _cachedParts = nullptr;
    // False where the screen takes the confirmation panel's taps itself (the mission's skill steps).
    bool _bindSkillConfirmation = true;

    // ---- taken or found when the controller is created
    BattleHUDScreenViewHandler* _battleHUDViewHandler = nullptr;
    BattleScreenViewHandler* _battleViewHandler = nullptr;
    NimbrelServer::Server* _server = nullptr;
    Feedback::FeedbackView* _feedbackView = nullptr;

    // ---- the match
    std::string _localPlayerId;
    std::vector<Player> _players; // positions 0 and 1 are the player numbers of every command
    GameData _gameData;
    std::vector<SkillInstanceInfo> _skills;
    bool _isLocalPlayerTurn = false;
    double _timerCompensation = 0; // game time of the match info; 0 once the first TURN used it
    bool _disconnecting = false;   // the mission's skip: TURN is ignored, pending unlocks do nothing
    bool _skillHUDEnabled = true;  // whether choosing a skill opens the confirmation panel
    bool willShowVersus = false;

    // ---- operations
    void OnMatchInfo(const MatchInfo& data);
    void LockQueue();
    void UnlockQueue();
    void EnableSkillHUD(bool active) { _skillHUDEnabled = active; }
    void ActiveSkillHUD(bool active);
    void OnConfirmSkill();
    void OnCancelSkill();
    void OnToggleBoardButtonClicked();
    void OnBoardClicked(HexCoord hex, const std::string& tileType);
    void OnSkillButtonClicked(const std::string& id, const std::string& balloonId, bool interactable,
                              SkillButtonState state);
    // The first module of that type, or an empty module record (activations, no value).
    static ModuleInfo FindModule(const std::vector<ModuleInfo>& modules,
                                 NimbrelServer::CommandData::ModuleType type);

    // ---- server handlers
    void OnGameData(const GameData& data);
    void OnNimbs(const NimbrelServer::CommandData::Incoming::Nimbs& data);
    void OnNimbFormations(const NimbrelServer::CommandData::Incoming::NimbFormations& data);
    void OnTurn(const NimbrelServer::CommandData::Incoming::Turn& data);
    void OnFire(const NimbrelServer::CommandData::Incoming::Fire& data);
    void OnSkill(const NimbrelServer::CommandData::Incoming::Skill& data);
    void OnDestroyed(const NimbrelServer::CommandData::Incoming::Destroyed& data);
    void OnCommandError(const NimbrelServer::CommandData::Incoming::CommandError& data);
    void OnEndGame(const NimbrelServer::CommandData::Incoming::EndGameRewards& data);
    void OnDisconnect();

    PlayerType GetPlayerType(int id) const;
    PlayerType GetPlayerType(const std::string& id) const;
    bool IsLocalPlayer(int id) const { return GetPlayerType(id) == PlayerType::Local; }

    void RemoveAllListeners();
    void DisconnectAndRemoveAllListeners();

    // Area chains of the SKILL being presented that have not ended yet.
    int pendingAreaChains() const { return _pendingAreaChains; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowGUI();
    void InputOff();
    void InputOn(int energy);
    void After(double seconds, Engine::TimeBase base, std::function<void()> action);
    void PlayBattleMusic();
    // The presentations, each a routine of this controller so that none outlives the screen.
    Engine::Routine PlayVersus(std::string player, std::string rival);
    Engine::Routine ShowBoardThenInput(bool local, int energy);
    Engine::Routine PresentTurnClock(PlayerType player, int total, int energy);
    Engine::Routine PresentFire(Hexagon::Hex hex,
                                std::vector<NimbrelServer::CommandData::Incoming::HexInfo> tiles,
                                bool ownBoard, bool shooterIsLocal);
    Engine::Routine PlayAreaChain(NimbrelServer::CommandData::Incoming::HexTileInfo area, bool ownBoard,
                                  std::string balloonId);
    Engine::Routine
    PresentDestroyed(std::vector<NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo> nimbs,
                     bool ownBoard);
    void EndAreaChain();
    void ShowAlert(const std::string& text, float seconds);

    std::vector<Engine::Connection> _serverConnections;
    Engine::Connection _disconnectConnection;
    Engine::Connection _versusFinished;
    Engine::Connection _skillBarClicks;
    Engine::Connection _toggleClicks;
    bool _boardTapsBound = false;
    int _pendingAreaChains = 0;
};

} // namespace Nimbrel::Scene
