#pragma once

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/Signal.h"
#include "match/BoardRecords.h"
#include "match/Command.h"
#include "match/IServer.h"
#include "match/IServerEventHandler.h"
#include "match/MatchEnums.h"
#include "match/MatchRecords.h"
#include "match/MoveRecords.h"
#include "match/TutorialRecords.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace NimbrelServer {

// The one object through which the game plays a match. It owns the current back end, receives
// what that back end reports, keeps incoming commands in a queue that the battle holds while it
// presents one, and raises each command as a typed, class-wide event. Main thread only; a
// listener may lock, unlock, fire or use a skill while its command runs.
class Server : public Engine::Component, public IServerEventHandler {
public:
    // Makes a tutorial server for a mission's server type; null keeps the current back end.
    using TutorialServerFactory = std::function<std::unique_ptr<IServer>(LocalServerType)>;

    // ---- configured on the object
    ServerType type = ServerType::REMOTE;     // the back end for online matches
    std::vector<std::string> ignoreQueueList; // command names that run at once, past the queue

    // ---- the back ends: the remote and on-device servers are siblings that live as long as
    // this; Setup makes this Server their handler. Either may be null until it exists.
    void PlugBackEnds(IServer* remoteServer, IServer* localServer, Core* core = nullptr);
    void SetTutorialServerFactory(TutorialServerFactory factory) {
        _tutorialServerFactory = std::move(factory);
    }
    IServer* instance() const { return _instance; }

    // ---- called by the screens
    // Broadcasts "server_matchmaking_start", starts a new locked queue and connects the back end
    // chosen by type.
    void StartMatchmaking();
    // Starts a new locked queue, makes the mission's tutorial server current, sets it up and
    // connects it 1 s of real time later.
    void StartMissionTutorial(LocalServerType serverType, const ::Nimbrel::MissionConfig* mission,
                              PlayerInfo* player);
    void LockQueue() { _queueLocked = true; }
    // Runs what waited, until a listener locks again.
    void UnlockQueue();
    bool queueLocked() const { return _queueLocked; }
    std::size_t queuedCommands() const { return _queue.size(); }
    // Forwarded to the current back end; nothing happens while there is none.
    void Fire(const Hexagon::Hex& hex);
    void UseSkill(const std::string& skillInstanceId, const CommandData::Outgoing::SelectAreaParams& params);
    void Disconnect();
    void PlayNow();

    // ---- IServerEventHandler: how the back end reports
    void OnClientConnect() override;
    // At once to the listeners of OnDisconnect; queued as "DISCONNECT" when there is none.
    void PushDisconnect() override;
    void PushError(const std::string& term) override;
    // Read and raised at once, only when someone listens.
    void PushMatchInfo(const std::string& json) override;
    void FindMatch(const std::string& waitingTime) override;
    void GameRoomJoined(const std::string& roomId) override;
    // Queued, or run at once when its name is in ignoreQueueList. A command whose data cannot be
    // read is logged and skipped; the queue goes on. Once a match's end has run, what else that
    // match sends is dropped until the next match starts, all but DISCONNECT.
    void PushGameCommand(const Command& command) override;

    // ---- events, shared by every Server
    using SceneName = ::Nimbrel::SceneManagement::SceneName;
    template <class T> using On = Engine::Signal<const T&>;
    static inline Engine::Signal<> OnConnect;
    static inline Engine::Signal<> OnDisconnect;
    static inline On<std::string> OnError; // a localization term
    static inline On<CommandData::Incoming::CommandError> OnCommandError;
    static inline On<CommandData::Incoming::FindMatchInfo> OnFindMatch;
    static inline On<std::string> OnGameRoomJoined;
    static inline On<CommandData::Incoming::MatchInfo> OnMatchInfo;
    static inline On<CommandData::Incoming::GameData> OnGameData;
    static inline On<CommandData::Incoming::Nimbs> OnNimbs;
    static inline On<CommandData::Incoming::NimbFormations> OnNimbFormations;
    static inline On<CommandData::Incoming::Turn> OnTurn;
    static inline On<CommandData::Incoming::Fire> OnFire;
    static inline On<CommandData::Incoming::Skill> OnSkill;
    static inline On<CommandData::Incoming::Destroyed> OnDestroyed;
    static inline On<CommandData::Incoming::EndGameRewards> OnEndGame;
    static inline On<CommandData::Incoming::EndGameRewards> OnMissionEndGame;
    static inline On<CommandData::Incoming::TutorialMessageInfo> OnTutorialMessage;
    static inline On<std::string> OnTutorialQuest;
    static inline On<CommandData::Incoming::TutorialHexHandInfo> OnTutorialHandHex;
    static inline On<CommandData::Incoming::TutorialSkillHandInfo> OnTutorialHandSkill;
    static inline On<std::string> OnTutorialAlert;
    static inline On<CommandData::Incoming::TutorialQuestCompleteInfo> OnTutorialQuestComplete;
    static inline Engine::Signal<> OnTutorialHideHand;
    static inline On<Hexagon::Hex> OnTutorialHighlightTile;
    static inline Engine::Signal<> OnTutorialActivateBoard;
    static inline Engine::Signal<> OnTutorialFinished;
    static inline On<std::string> OnTutorialSpotlight;
    static inline Engine::Signal<> OnTutorialShowHand;
    static inline On<std::string> OnTutorialChangeBoard;
    static inline Engine::Signal<SceneName, const std::string&> OnChangeScene; // scene, context path
    static inline On<CommandData::Incoming::TutorialHelperData> OnTutorialHelper;
    // Every command as it runs, before its own event: what the run's trace records.
    static inline On<Command> OnCommandRun;

private:
    void StartNewQueue();
    void ExecuteNextCommand();
    void RunCommand(const Command& command);
    bool Ignored(const std::string& name) const;

    IServer* _remoteServer = nullptr;
    IServer* _localServer = nullptr;
    Core* _core = nullptr;
    TutorialServerFactory _tutorialServerFactory;
    std::unique_ptr<IServer> _tutorialServer; // owned: made per mission
    IServer* _instance = nullptr;
    std::deque<Command> _queue;
    bool _queueLocked = false;
    bool _matchEnded = false;
    Engine::DelayedCallHandle _pendingConnect;
};

} // namespace NimbrelServer
