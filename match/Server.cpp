/*
 * Takes what the current back end reports and raises each command as a typed event, found by name
 * in a table. Commands pass through a queue that can be locked while the battle presents
 * something; a push or an unlock drains it on the spot, so listeners run nested inside the call
 * that brought the command. Connect, error, match info and matchmaking reports bypass the queue.
 * Starting a match or mission resets the queue and the end-of-match mark before it connects,
 * because a back end may push commands from within Connect.
 */
#include "match/Server.h"

#include "engine/Log.h"
#include "match/CommandParser.h"
#include "platform/JsonMapper.h"
#include "shell/analytics/EventBroadcaster.h"

#include <string_view>
#include <utility>

namespace NimbrelServer {

using namespace CommandData::Incoming;

namespace {

using Dispatch = Engine::Result<void> (*)(const std::string& data);

// Parses with the given parser and raises the event with the record.
template <class T, class Parse>
Engine::Result<void> Raise(Parse parse, const std::string& data, const Server::On<T>& event) {
    // The data is parsed in full before the event is raised, so an error returned from here means
    // that no listener ran. RunCommand counts on that when it takes back the end of a match.
    auto record = parse(data);
    if (!record)
        return record.error();
    event.Emit(*record);
    return Engine::Ok();
}

// For commands read by the general JSON mapper instead of a CommandParser function; a mapping
// error comes back the same way, with nothing raised.
template <class T> Engine::Result<void> RaiseMapped(const std::string& data, const Server::On<T>& event) {
    return Raise<T>([](const std::string& text) { return Platform::JsonMapper::FromJson<T>(text); }, data,
                    event);
}

// The text goes out exactly as it came, an empty one included, so these commands cannot fail as
// unreadable.
Engine::Result<void> RaiseText(const std::string& data, const Server::On<std::string>& event) {
    event.Emit(data);
    return Engine::Ok();
}

Engine::Result<void> RaiseBare(const Engine::Signal<>& event) {
    event.Emit();
    return Engine::Ok();
}

// Names match exactly, with case: "Turn" is not "TURN".
const std::pair<std::string_view, Dispatch> kDispatch[] = {
    {"GAME_DATA",
     [](const std::string& d) {
         return Raise<GameData>(CommandParser::ParseGameData, d, Server::OnGameData);
     }},
    {"NIMBS",
     [](const std::string& d) { return Raise<Nimbs>(CommandParser::ParseNimbs, d, Server::OnNimbs); }},
    {"NIMB_FORMATIONS",
     [](const std::string& d) {
         return Raise<NimbFormations>(CommandParser::ParseNimbFormations, d, Server::OnNimbFormations);
     }},
    {"TURN", [](const std::string& d) { return Raise<Turn>(CommandParser::ParseTurn, d, Server::OnTurn); }},
    {"FIRE", [](const std::string& d) { return Raise<Fire>(CommandParser::ParseFire, d, Server::OnFire); }},
    {"SKILL",
     [](const std::string& d) { return Raise<Skill>(CommandParser::ParseSkill, d, Server::OnSkill); }},
    {"DESTROYED",
     [](const std::string& d) {
         return Raise<Destroyed>(CommandParser::ParseDestroyed, d, Server::OnDestroyed);
     }},
    {"ERROR",
     [](const std::string& d) {
         return Raise<CommandError>(CommandParser::ParseCommandError, d, Server::OnCommandError);
     }},
    {"END_GAME_REWARDS",
     [](const std::string& d) { return RaiseMapped<EndGameRewards>(d, Server::OnEndGame); }},
    {"MISSION_END_GAME",
     [](const std::string& d) { return RaiseMapped<EndGameRewards>(d, Server::OnMissionEndGame); }},
    {"CHANGE_SCENE",
     [](const std::string& d) -> Engine::Result<void> {
         // Raise does not fit here, because OnChangeScene takes two arguments and not one record.
         // The rule is the same: unreadable data returns its error before anything is raised.
         auto scene = Platform::JsonMapper::FromJson<SceneData>(d);
         if (!scene)
             return scene.error();
         Server::OnChangeScene.Emit(scene->sceneName, scene->context);
         return Engine::Ok();
     }},
    {"DISCONNECT",
     [](const std::string&) {
         // PushDisconnect broadcasts for itself when it raises the event directly and leaves it to
         // this entry when it queues the command, so a lost connection is broadcast once, just
         // before the event.
         EventBroadcaster::Broadcast("server_disconnect");
         return RaiseBare(Server::OnDisconnect);
     }},
    {"DEBUG",
     [](const std::string& d) {
         Engine::Log::Info(d);
         return Engine::Ok();
     }},
    {"tutorial_message",
     [](const std::string& d) {
         return Raise<TutorialMessageInfo>(CommandParser::ParseTutorialMessage, d, Server::OnTutorialMessage);
     }},
    {"tutorial_quest", [](const std::string& d) { return RaiseText(d, Server::OnTutorialQuest); }},
    {"tutorial_quest_complete",
     [](const std::string& d) {
         return Raise<TutorialQuestCompleteInfo>(CommandParser::ParseTutorialQuestComplete, d,
                                                 Server::OnTutorialQuestComplete);
     }},
    {"tutorial_hand_hex",
     [](const std::string& d) {
         return Raise<TutorialHexHandInfo>(CommandParser::ParseTutorialHandHex, d, Server::OnTutorialHandHex);
     }},
    {"tutorial_hand_skill",
     [](const std::string& d) {
         return Raise<TutorialSkillHandInfo>(CommandParser::ParseTutorialHandSkill, d,
                                             Server::OnTutorialHandSkill);
     }},
    {"tutorial_hand", [](const std::string&) { return RaiseBare(Server::OnTutorialShowHand); }},
    {"tutorial_hide_hand", [](const std::string&) { return RaiseBare(Server::OnTutorialHideHand); }},
    {"tutorial_highlight_tile",
     [](const std::string& d) {
         return Raise<Hexagon::Hex>(CommandParser::ParseTutorialHighlightTile, d,
                                    Server::OnTutorialHighlightTile);
     }},
    {"tutorial_helper",
     [](const std::string& d) { return RaiseMapped<TutorialHelperData>(d, Server::OnTutorialHelper); }},
    {"tutorial_spotlight", [](const std::string& d) { return RaiseText(d, Server::OnTutorialSpotlight); }},
    {"tutorial_alert", [](const std::string& d) { return RaiseText(d, Server::OnTutorialAlert); }},
    {"tutorial_activate_board",
     [](const std::string&) { return RaiseBare(Server::OnTutorialActivateBoard); }},
    {"tutorial_change_board",
     [](const std::string& d) { return RaiseText(d, Server::OnTutorialChangeBoard); }},
    {"tutorial_finish", [](const std::string&) { return RaiseBare(Server::OnTutorialFinished); }},
};

} // namespace

// No mission or player is known yet, so both go in as null; StartMissionTutorial calls Setup again
// with them. The current back end is not chosen here but when a match or mission starts.
void Server::PlugBackEnds(IServer* remoteServer, IServer* localServer, Core* core) {
    _remoteServer = remoteServer;
    _localServer = localServer;
    _core = core;
    if (_remoteServer)
        _remoteServer->Setup(*this, _core, nullptr, nullptr);
    if (_localServer)
        _localServer->Setup(*this, _core, nullptr, nullptr);
}

void Server::StartNewQueue() {
    // What the last match left behind never runs, and a tutorial connect still waiting is dropped.
    _pendingConnect.Cancel();
    // This works even from a listener in the middle of a drain: the running command was moved out
    // of the queue first, and the lock set next stops the loop.
    _queue.clear();
    _queueLocked = true;
    _matchEnded = false;
}

void Server::StartMatchmaking() {
    EventBroadcaster::Broadcast("server_matchmaking_start");
    StartNewQueue();
    // Replaces whatever a tutorial left current. If the pointer plugged in for the type is null,
    // _instance becomes null too, and the error below is reported instead of connecting to the
    // wrong server.
    if (type == ServerType::LOCAL)
        _instance = _localServer;
    else if (type == ServerType::REMOTE)
        _instance = _remoteServer;
    if (_instance == nullptr) {
        Engine::Log::Error("No match server to connect to");
        // Said to the lobby too, which would otherwise wait on its connection message for ever.
        PushError("ERROR_COULDNT_CONNECT_TO_SERVER");
        return;
    }
    _instance->Connect();
}

void Server::StartMissionTutorial(LocalServerType serverType, const ::Nimbrel::MissionConfig* mission,
                                  PlayerInfo* player) {
    StartNewQueue();
    // The move destroys the previous mission's server, which _instance may still point at, so
    // _instance is redirected right after it. With no factory, or one that returns null, the
    // current back end stays and is set up for the mission.
    if (auto made = _tutorialServerFactory ? _tutorialServerFactory(serverType) : nullptr) {
        _tutorialServer = std::move(made);
        _instance = _tutorialServer.get();
    }
    if (_instance == nullptr) {
        Engine::Log::Error("No tutorial server for the mission");
        return;
    }
    // Has to come before Connect, where a tutorial server such as SkillTutorialServer uses its
    // handler, core and mission.
    _instance->Setup(*this, _core, mission, player);
    // Real time: the debug panel's time scale must not hold the tutorial's connection back.
    _pendingConnect = Engine::Runtime::Current().DelayedCall(
        1.0, Engine::TimeBase::Real,
        [this] {
            // _instance is read when the second is over, not when the call was scheduled. A match
            // started in between has already cancelled this call through StartNewQueue, so its
            // back end is not connected twice.
            if (_instance)
                _instance->Connect();
        },
        this);
}

void Server::UnlockQueue() {
    // Cleared first, since the drain tests it. With TURN, FIRE and SKILL waiting, a TURN listener
    // that locks again leaves FIRE and SKILL queued until the next unlock.
    _queueLocked = false;
    ExecuteNextCommand();
}

void Server::Fire(const Hexagon::Hex& hex) {
    if (_instance)
        _instance->Fire(hex);
}

void Server::UseSkill(const std::string& skillInstanceId,
                      const CommandData::Outgoing::SelectAreaParams& params) {
    if (_instance)
        _instance->UseSkill(skillInstanceId, params);
}

void Server::Disconnect() {
    if (_instance)
        _instance->Disconnect();
}

void Server::PlayNow() {
    if (_instance)
        _instance->PlayNow();
}

void Server::OnClientConnect() {
    OnConnect.Emit();
}

void Server::PushDisconnect() {
    // With a listener, the loss overtakes every waiting command and ignores the lock. Without one
    // it takes its turn in the queue, so a screen that subscribes before it runs still hears of
    // it.
    if (OnDisconnect.empty()) {
        PushGameCommand(Command{"DISCONNECT", ""});
        return;
    }
    EventBroadcaster::Broadcast("server_disconnect");
    OnDisconnect.Emit();
}

void Server::PushError(const std::string& term) {
    // Errors are not queued, so one raised just after StartMatchmaking locked the queue still
    // arrives at once.
    EventBroadcaster::Broadcast("server_error");
    OnError.Emit(term);
}

void Server::PushMatchInfo(const std::string& json) {
    // With nobody listening the report is dropped unread and not kept; a later subscriber does not
    // receive it.
    if (OnMatchInfo.empty())
        return;
    auto info = Platform::JsonMapper::FromJson<MatchInfo>(json);
    if (!info) {
        Engine::Log::Error("Could not read the match info: " + info.error().Message);
        return;
    }
    OnMatchInfo.Emit(*info);
}

void Server::FindMatch(const std::string& waitingTime) {
    if (OnFindMatch.empty())
        return;
    auto time = CommandParser::ParseFindMatch(waitingTime);
    if (!time) {
        Engine::Log::Error("Could not read the matchmaking time: " + time.error().Message);
        return;
    }
    OnFindMatch.Emit(FindMatchInfo{*time});
}

void Server::GameRoomJoined(const std::string& roomId) {
    OnGameRoomJoined.Emit(roomId);
}

void Server::PushGameCommand(const Command& command) {
    // Runs even while the queue is locked, ahead of everything waiting, so a name belongs in
    // ignoreQueueList only if its listeners do not depend on earlier commands.
    if (Ignored(command.cmd)) {
        RunCommand(command);
        return;
    }
    // Read before the push, after which the queue is never empty. A running command has already
    // left the queue, so a push by a listener of the last one finds it empty and, if unlocked,
    // runs nested before that command finishes.
    bool wasEmpty = _queue.empty();
    _queue.push_back(command);
    // A queue that already held commands is either locked or being drained further up the call
    // chain; that drain reaches this command in its turn.
    if (wasEmpty)
        ExecuteNextCommand();
}

void Server::ExecuteNextCommand() {
    // Both conditions are tested again on every pass, because a listener can lock, clear, fill or
    // drain the queue itself.
    while (!_queueLocked && !_queue.empty()) {
        // Moved out and removed before it runs: a reference to the front would dangle once a
        // listener cleared or drained the queue.
        Command next = std::move(_queue.front());
        _queue.pop_front();
        RunCommand(next);
    }
}

void Server::RunCommand(const Command& command) {
    // A server may repeat the end or send moves after it; the battle has already left for the
    // results, and a second end would be counted and shown as a second match. A lost connection
    // still has to reach whoever listens.
    if (_matchEnded && command.cmd != "DISCONNECT") {
        Engine::Log::Debug("Dropped " + command.cmd + ", its match has ended");
        return;
    }
    Engine::Log::Info("Running: " + command.cmd + (command.cmdData.empty() ? "" : " - " + command.cmdData));
    // Raised before the lookup, so a name without a table entry is still logged and traced; it
    // then leaves the loop with no error and no event of its own.
    OnCommandRun.Emit(command);
    for (const auto& [name, dispatch] : kDispatch) {
        if (name != command.cmd)
            continue;
        // Ended before its listeners run, so that a drain they start holds what follows.
        const bool ends = command.cmd == "END_GAME_REWARDS";
        // Setting this after the dispatch would also break a listener that starts the next match:
        // StartNewQueue clears the mark, and the late write would make the new match's commands be
        // dropped. MISSION_END_GAME does not set it.
        if (ends)
            _matchEnded = true;
        auto done = dispatch(command.cmdData);
        // One bad command must not strand the ones behind it: it is dropped and the drain goes on.
        if (!done) {
            Engine::Log::Error("Skipped " + command.cmd +
                               ", its data could not be read: " + done.error().Message);
            // An end that cannot be read is not one: the match goes on. It failed before any
            // listener ran.
            if (ends)
                _matchEnded = false;
        }
        return;
    }
}

bool Server::Ignored(const std::string& name) const {
    // Compared exactly, with case, as in the dispatch table. An empty list sends every command
    // through the queue.
    for (const auto& ignored : ignoreQueueList)
        if (ignored == name)
            return true;
    return false;
}

} // namespace NimbrelServer
