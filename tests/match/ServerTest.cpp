/*
 * Drives a Server component through commands, reports and player actions, and checks what reaches
 * its listeners and its back ends. Signals and broadcasts are written as strings into one shared
 * list, in the order they arrive; Take() returns that list and empties it, so an expectation
 * covers just what happened since the last read. The back ends keep their own lists of calls,
 * which are not emptied, so expectations on those cover the whole test. Most cases depend on the
 * queue's state: a locked queue holds commands, UnlockQueue() runs them until a listener locks it
 * again, and StartMatchmaking() leaves it empty and locked.
 */
#include "match/Server.h"
#include "data/PlayerInfo.h"
#include "shell/analytics/EventBroadcaster.h"
#include "tests/match/WireSamples.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace NimbrelServer;
using namespace NimbrelServer::CommandData;
using namespace NimbrelServer::CommandData::Incoming;
using Hexagon::Hex;

namespace {

// A back end on the device: it records what the game asked and may answer synchronously.
class TestBackEnd : public IServer {
public:
    // Keeps plain pointers without owning them and ignores the core and the mission config.
    // Through the stored handler an onFire callback can push commands back into the server.
    void Setup(IServerEventHandler& h, Core*, const ::Nimbrel::MissionConfig*, PlayerInfo* p) override {
        handler = &h;
        player = p;
        calls.push_back("Setup");
    }
    void PlayNow() override { calls.push_back("PlayNow"); }
    void Connect() override { calls.push_back("Connect"); }
    void Disconnect() override { calls.push_back("Disconnect"); }
    void Fire(const Hex& hex) override {
        calls.push_back("Fire " + hex.ToString());
        // The callback runs before Fire returns, so what it pushes reaches the server while the
        // caller is still in the middle of its shot. The check is needed because calling an empty
        // std::function throws.
        if (onFire)
            onFire(hex);
    }
    void UseSkill(const std::string& id, const Outgoing::SelectAreaParams& params) override {
        // The area is written before the offsets index: skill s1 at Hex(0, 2) with index 3 gives
        // "UseSkill s1 0, 2 3".
        calls.push_back("UseSkill " + id + " " + params.hex.ToString() + " " +
                        std::to_string(params.offsetsIndex));
    }

    IServerEventHandler* handler = nullptr;
    PlayerInfo* player = nullptr;
    // Grows for the whole life of the back end, so "Setup" stays at the head of the expected
    // lists.
    std::vector<std::string> calls;
    std::function<void(const Hex&)> onFire;
};

// Builds a TURN payload in which just the player varies. The number comes back at the end of the
// event, TurnData(2) giving "OnTurn 2", which lets a test tell queued turns apart.
std::string TurnData(int player) {
    return R"({"player":)" + std::to_string(player) + R"(,"energy":1,"energy_total":2,"changed":false})";
}

// The signals belong to the Server class and not to one component, so these listeners hear every
// Server in the test, including a second one that a test adds itself.
class ServerTest : public EngineFixture {
protected:
    ServerTest() : server(Make("Server").AddComponent<Server>()) {
        // The remote back end goes first, the local one second. Both receive Setup here, before a
        // test body starts.
        server.PlugBackEnds(&remote, &local);
        Listen(Server::OnConnect, "OnConnect");
        Listen(Server::OnError, "OnError");
        Listen(Server::OnCommandError, "OnCommandError",
               [](const CommandError& e) { return e.cmd + "|" + e.msg; });
        // std::to_string writes a floating-point time with six decimals, so 12.5 is recorded as
        // "12.500000".
        Listen(Server::OnFindMatch, "OnFindMatch",
               [](const FindMatchInfo& f) { return std::to_string(f.time); });
        Listen(Server::OnGameRoomJoined, "OnGameRoomJoined");
        Listen(Server::OnMatchInfo, "OnMatchInfo", [](const MatchInfo& m) { return m.profile; });
        // This reader and some below take the first entry of a list, so a sample pushed for them
        // must hold at least one entry.
        Listen(Server::OnGameData, "OnGameData", [](const GameData& g) { return g.nimbrels[0].first; });
        Listen(Server::OnNimbs, "OnNimbs", [](const Nimbs& n) { return n.nimbs[0].uid; });
        Listen(Server::OnNimbFormations, "OnNimbFormations",
               [](const NimbFormations& n) { return n.formations[0].nimbId; });
        Listen(Server::OnTurn, "OnTurn", [](const Turn& t) { return std::to_string(t.player); });
        Listen(Server::OnFire, "OnFire", [](const Incoming::Fire& f) { return f.hex.ToString(); });
        Listen(Server::OnSkill, "OnSkill", [](const Incoming::Skill& s) { return s.id; });
        Listen(Server::OnDestroyed, "OnDestroyed", [](const Destroyed& d) { return d.deactivatedSkills[0]; });
        Listen(Server::OnEndGame, "OnEndGame", [](const EndGameRewards& e) { return e.rewards.arena; });
        Listen(Server::OnMissionEndGame, "OnMissionEndGame",
               [](const EndGameRewards& e) { return e.rewards.arena; });
        Listen(Server::OnTutorialMessage, "OnTutorialMessage",
               [](const TutorialMessageInfo& m) { return m.id; });
        Listen(Server::OnTutorialQuest, "OnTutorialQuest");
        Listen(Server::OnTutorialHandHex, "OnTutorialHandHex",
               [](const TutorialHexHandInfo& h) { return h.rotation; });
        Listen(Server::OnTutorialHandSkill, "OnTutorialHandSkill",
               [](const TutorialSkillHandInfo& h) { return h.skillId; });
        Listen(Server::OnTutorialAlert, "OnTutorialAlert");
        Listen(Server::OnTutorialQuestComplete, "OnTutorialQuestComplete",
               [](const TutorialQuestCompleteInfo& q) { return q.action; });
        Listen(Server::OnTutorialHideHand, "OnTutorialHideHand");
        Listen(Server::OnTutorialHighlightTile, "OnTutorialHighlightTile",
               [](const Hex& h) { return h.ToString(); });
        Listen(Server::OnTutorialActivateBoard, "OnTutorialActivateBoard");
        Listen(Server::OnTutorialFinished, "OnTutorialFinished");
        Listen(Server::OnTutorialSpotlight, "OnTutorialSpotlight");
        Listen(Server::OnTutorialShowHand, "OnTutorialShowHand");
        Listen(Server::OnTutorialChangeBoard, "OnTutorialChangeBoard");
        Listen(Server::OnTutorialHelper, "OnTutorialHelper",
               [](const TutorialHelperData& h) { return std::to_string(h.index); });
        // This signal carries two arguments and fits none of the Listen overloads. The scene is
        // recorded by its numeric value, so ARENA with its context reads "OnChangeScene
        // 1|contexts/arena".
        connections.push_back(
            Server::OnChangeScene.Connect([this](Server::SceneName scene, const std::string& context) {
                events.push_back("OnChangeScene " + std::to_string(static_cast<int>(scene)) + "|" + context);
            }));
        // Broadcasts go into the same list as the signals, with "bus " in front, so a test can
        // also check their relative order, such as "bus server_disconnect" before "OnDisconnect".
        for (const char* name : {"server_disconnect", "server_error", "server_matchmaking_start"})
            connections.push_back(EventBroadcaster::Subscribe(
                name, [this](const std::string& n, EventBroadcaster::Parameters*) {
                    events.push_back("bus " + n);
                }));
    }

    // For signals without data. The name is captured by value because the listener lives on after
    // this call returns.
    void Listen(Engine::Signal<>& signal, std::string name) {
        connections.push_back(signal.Connect([this, name] { events.push_back(name); }));
    }
    // The space is added even when the text is empty, which is why tutorial_change_board without
    // data is expected as "OnTutorialChangeBoard " with a trailing space.
    void Listen(Server::On<std::string>& signal, std::string name) {
        connections.push_back(
            signal.Connect([this, name](const std::string& text) { events.push_back(name + " " + text); }));
    }
    // For signals that carry a parsed record. The detail function picks one field as text, enough
    // to show that the data was read and not just that the signal fired.
    template <class T, class Detail> void Listen(Server::On<T>& signal, std::string name, Detail detail) {
        connections.push_back(signal.Connect(
            [this, name, detail](const T& record) { events.push_back(name + " " + detail(record)); }));
    }
    // Kept apart from the constructor because a listener on OnDisconnect changes what the server
    // does: PushDisconnect() runs at once with one and waits in the queue without one.
    void ListenToDisconnect() { Listen(Server::OnDisconnect, "OnDisconnect"); }
    // Also called for its side effect alone, to throw away events that a test's preparation
    // raised.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    TestBackEnd remote;
    TestBackEnd local;
    Server& server;
    std::vector<std::string> events;
    // Declared after events and therefore destroyed first, so the listeners that write into that
    // list are gone before the list is. Clearing it removes every listener of the fixture.
    std::vector<Engine::Connection> connections;
};

} // namespace

TEST_F(ServerTest, EveryCommandNameRaisesItsEventWithTheParsedRecord) {
    struct Case {
        std::string cmd;
        std::string data;
        std::vector<std::string> events;
    };
    // Some rows carry JSON that is read into a record, others plain text that is passed on whole,
    // such as "shoot_center". The text of tutorial_hand appears in the log but not in the event,
    // since OnTutorialShowHand has no argument.
    const Case cases[] = {
        {"GAME_DATA", WireSamples::kGameData, {"OnGameData hull-a"}},
        {"NIMBS", WireSamples::kNimbs, {"OnNimbs n1"}},
        {"NIMB_FORMATIONS", WireSamples::kNimbFormations, {"OnNimbFormations r1"}},
        {"TURN", WireSamples::kTurn, {"OnTurn 1"}},
        {"FIRE", WireSamples::kFire, {"OnFire 1, -1"}},
        {"SKILL", WireSamples::kSkill, {"OnSkill s1"}},
        {"DESTROYED", WireSamples::kDestroyed, {"OnDestroyed rs1"}},
        {"ERROR", WireSamples::kError, {"OnCommandError FIRE|not your turn"}},
        {"END_GAME_REWARDS", WireSamples::kEndGameRewards, {"OnEndGame arena-2"}},
        {"MISSION_END_GAME", WireSamples::kEndGameRewards, {"OnMissionEndGame arena-2"}},
        {"CHANGE_SCENE",
         R"({"sceneName":"ARENA","context":"contexts/arena"})",
         {"OnChangeScene 1|contexts/arena"}},
        {"tutorial_message", WireSamples::kMessage, {"OnTutorialMessage msg_1"}},
        {"tutorial_quest", "shoot_center", {"OnTutorialQuest shoot_center"}},
        {"tutorial_quest_complete", WireSamples::kQuestComplete, {"OnTutorialQuestComplete regular move"}},
        {"tutorial_hand_hex", WireSamples::kHandHex, {"OnTutorialHandHex 45"}},
        {"tutorial_hand_skill", WireSamples::kHandSkill, {"OnTutorialHandSkill s1"}},
        {"tutorial_hand", "hand_1", {"OnTutorialShowHand"}},
        {"tutorial_hide_hand", "", {"OnTutorialHideHand"}},
        {"tutorial_highlight_tile", WireSamples::kHighlight, {"OnTutorialHighlightTile 0, 0"}},
        {"tutorial_helper",
         R"({"index":3,"helperType":0,"extraData":{"blockClick":false,"shouldActivateBoard":true}})",
         {"OnTutorialHelper 3"}},
        {"tutorial_spotlight", "spot_1", {"OnTutorialSpotlight spot_1"}},
        {"tutorial_alert", "alert_1", {"OnTutorialAlert alert_1"}},
        {"tutorial_activate_board", "", {"OnTutorialActivateBoard"}},
        {"tutorial_change_board", "", {"OnTutorialChangeBoard "}},
        {"tutorial_finish", "", {"OnTutorialFinished"}},
        // Names outside the table, and names spelt with another case, are only logged.
        {"END_GAME", R"({"winnerId":0})", {}},
        {"Turn", WireSamples::kTurn, {}},
        {"DEBUG", "core says hi", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        // Each the first of its match: what follows a match's end is not run.
        server.StartMatchmaking();
        // Matchmaking leaves the queue locked; without this the command below would wait instead
        // of running inside the push.
        server.UnlockQueue();
        // Drops the "bus server_matchmaking_start" that the new match has just raised.
        Take();
        log.Clear();
        server.PushGameCommand(Command{c.cmd, c.data});
        EXPECT_EQ(Take(), c.events);
        // Stops the test here if nothing was logged, because the next line reads the first entry.
        ASSERT_FALSE(log.lines().empty());
        // The dash and the data appear only when there is data: "Running: tutorial_finish" on its
        // own, but "Running: tutorial_alert - alert_1".
        EXPECT_EQ(log.lines()[0].Text, "Running: " + c.cmd + (c.data.empty() ? "" : " - " + c.data));
        EXPECT_FALSE(log.Contains("Skipped"));
    }
    ListenToDisconnect();
    server.PushGameCommand(Command{"DISCONNECT", ""});
    EXPECT_EQ(Take(), (std::vector<std::string>{"bus server_disconnect", "OnDisconnect"}));
    log.Clear();
    // A command pushed after DISCONNECT still runs, so a disconnect does not close the match the
    // way its end does. DEBUG also writes its data as a log line of its own.
    server.PushGameCommand(Command{"DEBUG", "core says hi"});
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Running: DEBUG - core says hi", "core says hi"}));
}

// Each late command is tried twice: pushed after the end has run, and queued behind an end that
// has not run yet. DISCONNECT is the one case that still gets through.
TEST_F(ServerTest, WhatTheServerSendsAfterAMatchsEndIsDroppedUntilTheNextMatch) {
    struct Case {
        const char* what;
        Command late;
        std::vector<std::string> events; // what the late command raises
        bool queued = true;              // false: it runs at once, ahead of an end still queued
    };
    const Case cases[] = {
        {"the end again", {"END_GAME_REWARDS", WireSamples::kEndGameRewards}, {}},
        {"a late shot", {"FIRE", WireSamples::kFire}, {}},
        {"a late turn", {"TURN", TurnData(1)}, {}},
        {"a name that skips the queue", {"tutorial_alert", "a1"}, {}, false},
        {"the lost connection", {"DISCONNECT", ""}, {"bus server_disconnect", "OnDisconnect"}},
    };
    ListenToDisconnect();
    // Skipping the queue does not spare a command from being dropped: tutorial_alert is on this
    // list and is still refused once the match has ended.
    server.ignoreQueueList = {"tutorial_alert"};
    const Command end{"END_GAME_REWARDS", WireSamples::kEndGameRewards};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that raises nothing must leave one line, for example "Dropped FIRE, its match has
        // ended". The lost connection does raise events, so no such line is expected for it.
        const std::vector<std::string> dropped =
            c.events.empty() ? std::vector<std::string>{"Dropped " + c.late.cmd + ", its match has ended"}
                             : std::vector<std::string>{};
        // On an open queue, after the end has run.
        server.StartMatchmaking();
        server.UnlockQueue();
        // This turn shows that the match is running, so the silence after the end comes from the
        // end itself.
        server.PushGameCommand(Command{"TURN", TurnData(0)});
        server.PushGameCommand(end);
        EXPECT_EQ(Take(), (std::vector<std::string>{"bus server_matchmaking_start", "OnTurn 0",
                                                    "OnEndGame arena-2"}));
        log.Clear();
        server.PushGameCommand(c.late);
        EXPECT_EQ(Take(), c.events);
        // Only Debug lines are compared, so messages of other levels do not disturb the check.
        std::vector<std::string> debug;
        for (const auto& line : log.lines())
            if (line.Level == Engine::LogLevel::Debug)
                debug.push_back(line.Text);
        EXPECT_EQ(debug, dropped);

        // Queued behind the end while the battle holds the queue.
        if (!c.queued)
            continue;
        server.StartMatchmaking();
        server.PushGameCommand(end);
        // DISCONNECT pushed as a game command waits its turn even though OnDisconnect has a
        // listener, unlike PushDisconnect(). Its events are therefore expected after "OnEndGame
        // arena-2".
        server.PushGameCommand(c.late);
        server.UnlockQueue();
        auto expected = c.events;
        expected.insert(expected.begin(), {"bus server_matchmaking_start", "OnEndGame arena-2"});
        EXPECT_EQ(Take(), expected);
        // Dropped commands leave the queue as well; they are not kept for the next match.
        EXPECT_EQ(server.queuedCommands(), 0u);
    }

    // A mission's tutorial match starts afresh too.
    server.SetTutorialServerFactory([](LocalServerType) { return std::make_unique<TestBackEnd>(); });
    PlayerInfo player;
    // The last case left its match ended, so both commands below would be dropped if starting a
    // mission did not open a new match.
    server.StartMissionTutorial(LocalServerType::BASIC_SHOT, nullptr, &player);
    server.UnlockQueue();
    server.PushGameCommand(Command{"tutorial_quest", "q"});
    server.PushGameCommand(Command{"TURN", TurnData(0)});
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnTutorialQuest q", "OnTurn 0"}));
}

TEST_F(ServerTest, ALockedQueueHoldsCommandsInOrderUntilEachUnlock) {
    // Locks again from inside each turn, so an unlock runs a single command: the lock is looked at
    // between commands, not just when the drain begins.
    auto relock = Server::OnTurn.Connect([this](const Turn&) { server.LockQueue(); });
    server.LockQueue();
    for (int player : {0, 1, 2})
        server.PushGameCommand(Command{"TURN", TurnData(player)});
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(server.queuedCommands(), 3u);
    for (int player : {0, 1, 2}) {
        server.UnlockQueue();
        EXPECT_EQ(Take(), std::vector<std::string>{"OnTurn " + std::to_string(player)});
    }
    // The last turn locked the queue again although nothing was left in it. That lock is what
    // holds the next three turns until the unlock.
    EXPECT_TRUE(server.queueLocked());

    // Without a listener that locks, one unlock runs everything.
    relock.Disconnect();
    for (int player : {3, 4, 5})
        server.PushGameCommand(Command{"TURN", TurnData(player)});
    server.UnlockQueue();
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnTurn 3", "OnTurn 4", "OnTurn 5"}));
    EXPECT_EQ(server.queuedCommands(), 0u);
}

TEST_F(ServerTest, ListenersReenterTheQueue) {
    // Sends the match and its shots to the local back end, whose onFire answers below.
    server.type = ServerType::LOCAL;
    server.StartMatchmaking();
    server.UnlockQueue();
    Take();
    // The local core answers a shot before Fire returns.
    local.onFire = [this](const Hex& hex) {
        // Echoes the q of the shot with r fixed at 0, so Hex(2, 0) comes back as "OnFire 2, 0".
        local.handler->PushGameCommand(Command{"FIRE", R"({"player":1,"turn":0,"hex":{"q":)" +
                                                           std::to_string(hex.q) + R"(,"r":0},"tiles":[]})"});
        local.handler->PushGameCommand(Command{"TURN", TurnData(1)});
    };
    bool holdDuringShot = false;
    auto shoot = Server::OnTurn.Connect([&](const Turn& turn) {
        // The answer to a shot contains a turn for player 1. Ignoring it here ends the chain;
        // otherwise each answer would cause another shot.
        if (turn.player != 0)
            return;
        // The lock must come before the shot. The answers are pushed before Fire returns, so a
        // lock taken afterwards would find them already run.
        if (holdDuringShot)
            server.LockQueue();
        server.Fire(Hex(2, 0));
    });

    // Unlocked: the answers run at once, nested inside the listener.
    server.PushGameCommand(Command{"TURN", TurnData(0)});
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnTurn 0", "OnFire 2, 0", "OnTurn 1"}));

    // Locked by the listener: they wait, and an unlock from inside a later listener drains them.
    holdDuringShot = true;
    server.PushGameCommand(Command{"TURN", TurnData(0)});
    EXPECT_EQ(Take(), std::vector<std::string>{"OnTurn 0"});
    EXPECT_EQ(server.queuedCommands(), 2u);
    auto unlockOnQuest =
        Server::OnTutorialQuest.Connect([this](const std::string&) { server.UnlockQueue(); });
    // Lets the quest run although the queue is locked; otherwise it would wait behind the two
    // answers and its listener could not unlock anything.
    server.ignoreQueueList = {"tutorial_quest"};
    server.PushGameCommand(Command{"tutorial_quest", "q"});
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnTutorialQuest q", "OnFire 2, 0", "OnTurn 1"}));
    // Two turns for player 0 give two shots, over the single connection made at the start.
    EXPECT_EQ(local.calls, (std::vector<std::string>{"Setup", "Connect", "Fire 2, 0", "Fire 2, 0"}));
}

TEST_F(ServerTest, IgnoredNamesRunAheadOfALockedQueue) {
    server.ignoreQueueList = {"tutorial_alert", "ERROR"};
    server.LockQueue();
    server.PushGameCommand(Command{"TURN", TurnData(0)});
    server.PushGameCommand(Command{"tutorial_alert", "a1"});
    server.PushGameCommand(Command{"ERROR", WireSamples::kError});
    // The listed names run in the order they were pushed, ahead of the turn that came before them.
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnTutorialAlert a1", "OnCommandError FIRE|not your turn"}));
    EXPECT_EQ(server.queuedCommands(), 1u);
    server.UnlockQueue();
    EXPECT_EQ(Take(), std::vector<std::string>{"OnTurn 0"});
}

TEST_F(ServerTest, DisconnectIsImmediateWithAListenerAndQueuedWithout) {
    server.LockQueue();
    server.PushGameCommand(Command{"TURN", TurnData(0)});
    server.PushDisconnect(); // nobody listens yet: it waits behind the turn
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(server.queuedCommands(), 2u);

    ListenToDisconnect();
    server.PushDisconnect(); // now at once, although the queue is locked
    EXPECT_EQ(Take(), (std::vector<std::string>{"bus server_disconnect", "OnDisconnect"}));
    server.UnlockQueue();
    // The first disconnect kept its place behind the turn, so the listener hears two in total: one
    // at once and one from the queue.
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnTurn 0", "bus server_disconnect", "OnDisconnect"}));
}

TEST_F(ServerTest, ACommandWhoseDataCannotBeReadIsSkippedAndTheQueueGoesOn) {
    server.LockQueue();
    server.PushGameCommand(Command{"TURN", TurnData(0)});
    // Valid JSON that lacks the other fields of a shot, while the next command is not JSON at all.
    // Both count as unreadable, which makes the two errors expected below.
    server.PushGameCommand(Command{"FIRE", R"({"player":1})"});
    server.PushGameCommand(Command{"NIMBS", "not json"});
    server.PushGameCommand(Command{"TURN", TurnData(1)});
    server.UnlockQueue();
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnTurn 0", "OnTurn 1"}));
    EXPECT_EQ(server.queuedCommands(), 0u);
    int errors = 0;
    for (const auto& line : log.lines())
        if (line.Level == Engine::LogLevel::Error) {
            ++errors;
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means that the line begins with "Skipped ".
            EXPECT_EQ(line.Text.rfind("Skipped ", 0), 0u) << line.Text;
        }
    EXPECT_EQ(errors, 2);

    // On an open queue too: the next command still runs at once.
    server.PushGameCommand(Command{"END_GAME_REWARDS", R"({"winnerId":"x"})"});
    server.PushGameCommand(Command{"TURN", TurnData(2)});
    EXPECT_EQ(Take(), std::vector<std::string>{"OnTurn 2"});
}

TEST_F(ServerTest, ReportsRaisedAtOnce) {
    // The lock shows that these reports do not go through the queue, which is still empty at the
    // end.
    server.LockQueue();
    server.OnClientConnect();
    server.GameRoomJoined("room-7");
    server.PushError("ERROR_COULDNT_CONNECT_TO_SERVER");
    server.FindMatch("12.5");
    server.PushMatchInfo(R"({"Profile":"P1","players":[{"id":"P1","name":"Ann"}]})");
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnConnect", "OnGameRoomJoined room-7", "bus server_error",
                                                "OnError ERROR_COULDNT_CONNECT_TO_SERVER",
                                                "OnFindMatch 12.500000", "OnMatchInfo P1"}));
    // Unreadable reports are logged, not raised.
    server.FindMatch("soon");
    server.PushMatchInfo("{");
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(log.Contains("Could not read the matchmaking time"));
    EXPECT_TRUE(log.Contains("Could not read the match info"));
    EXPECT_EQ(server.queuedCommands(), 0u);
}

TEST_F(ServerTest, MatchInfoAndFindMatchAreNotReadWithoutListeners) {
    // The same unreadable inputs leave error messages when somebody listens. Here nothing is
    // logged, which shows that the server does not try to read them.
    connections.clear(); // every listener gone
    server.FindMatch("soon");
    server.PushMatchInfo("{");
    EXPECT_FALSE(log.Contains("Could not read"));
}

TEST_F(ServerTest, MatchmakingStartsLockedOnAFreshQueueAndConnectsTheConfiguredBackEnd) {
    EXPECT_EQ(remote.calls, std::vector<std::string>{"Setup"});
    EXPECT_EQ(remote.handler, &server);
    EXPECT_EQ(local.handler, &server);

    server.LockQueue();
    server.PushGameCommand(Command{"TURN", TurnData(0)}); // left over from the last match
    server.type = ServerType::REMOTE;
    server.StartMatchmaking();
    EXPECT_EQ(Take(), std::vector<std::string>{"bus server_matchmaking_start"});
    EXPECT_TRUE(server.queueLocked());
    EXPECT_EQ(server.queuedCommands(), 0u);
    EXPECT_EQ(remote.calls, (std::vector<std::string>{"Setup", "Connect"}));
    // Unlocking finds nothing to run, so the old turn was discarded when the match started and not
    // merely held back.
    server.UnlockQueue();
    EXPECT_TRUE(Take().empty());

    server.Fire(Hex(1, -1));
    server.UseSkill("s1", Outgoing::SelectAreaParams{Hex(0, 2), 3});
    server.Disconnect();
    server.PlayNow();
    EXPECT_EQ(remote.calls, (std::vector<std::string>{"Setup", "Connect", "Fire 1, -1", "UseSkill s1 0, 2 3",
                                                      "Disconnect", "PlayNow"}));

    // The back end is chosen when matchmaking starts. Up to here the local one has seen just its
    // Setup, so none of the remote match's calls reached it.
    server.type = ServerType::LOCAL;
    server.StartMatchmaking();
    EXPECT_EQ(local.calls, (std::vector<std::string>{"Setup", "Connect"}));
    EXPECT_EQ(server.instance(), &local);
}

TEST_F(ServerTest, TutorialServersConnectAfterOneRealSecondWhateverTheTimeScale) {
    std::vector<LocalServerType> made;
    TestBackEnd* last = nullptr;
    // The server takes ownership of the returned back end; last is a plain pointer kept for
    // looking at it. A replaced back end may be gone, so first is not read again once another
    // mission starts.
    server.SetTutorialServerFactory([&](LocalServerType t) {
        made.push_back(t);
        auto backEnd = std::make_unique<TestBackEnd>();
        last = backEnd.get();
        return backEnd;
    });
    PlayerInfo player;
    // Stops scaled game time, so a connection that waited on it would never be made.
    rt().SetTimeScale(0);
    server.StartMissionTutorial(LocalServerType::FREE_BATTLE, nullptr, &player);
    TestBackEnd* first = last;
    EXPECT_EQ(first->calls, std::vector<std::string>{"Setup"});
    EXPECT_EQ(first->handler, &server);
    EXPECT_EQ(first->player, &player);
    EXPECT_TRUE(server.queueLocked());
    // The two runs fall on either side of the second: 0.9 is too early, and 0.9 + 0.2 = 1.1 is
    // past it.
    rt().RunFor(0.9);
    EXPECT_EQ(first->calls, std::vector<std::string>{"Setup"});
    rt().RunFor(0.2);
    EXPECT_EQ(first->calls, (std::vector<std::string>{"Setup", "Connect"}));

    // A second mission started within the second: only the new server connects.
    server.StartMissionTutorial(LocalServerType::BASIC_SHOT, nullptr, &player);
    rt().RunFor(0.5);
    server.StartMissionTutorial(LocalServerType::BASIC_SKILL, nullptr, &player);
    // The replaced mission's second would run out 0.5 into this stretch and the new one's at 1.0.
    // One "Connect" in the list shows that the earlier wait did not connect the new back end as
    // well.
    rt().RunFor(1.2);
    EXPECT_EQ(last->calls, (std::vector<std::string>{"Setup", "Connect"}));
    EXPECT_EQ(server.instance(), last);
    EXPECT_EQ(made, (std::vector<LocalServerType>{LocalServerType::FREE_BATTLE, LocalServerType::BASIC_SHOT,
                                                  LocalServerType::BASIC_SKILL}));
}

// A push from a listener during a drain goes to the back of the queue, while on an open queue with
// no drain running it runs nested inside the listener, as ListenersReenterTheQueue shows.
TEST_F(ServerTest, ACommandPushedDuringADrainWaitsForItsTurn) {
    server.LockQueue();
    server.PushGameCommand(Command{"tutorial_quest", "a"});
    server.PushGameCommand(Command{"tutorial_quest", "b"});
    auto pushMore = Server::OnTutorialQuest.Connect([this](const std::string& quest) {
        if (quest == "a")
            server.PushGameCommand(Command{"tutorial_quest", "c"});
        // Marks where the listener returns. Were c run nested, "OnTutorialQuest c" would come
        // before "after a".
        events.push_back("after " + quest);
    });
    server.UnlockQueue();
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnTutorialQuest a", "after a", "OnTutorialQuest b",
                                                "after b", "OnTutorialQuest c", "after c"}));
}

TEST_F(ServerTest, MatchmakingWithoutABackEndReportsTheConnectionError) {
    // PlugBackEnds() is not called on this component, so matchmaking has nothing to connect to.
    // The start is still broadcast before the error is reported.
    auto& bare = Make("Bare").AddComponent<Server>();
    bare.type = ServerType::REMOTE;
    bare.StartMatchmaking();
    EXPECT_EQ(Take(), (std::vector<std::string>{"bus server_matchmaking_start", "bus server_error",
                                                "OnError ERROR_COULDNT_CONNECT_TO_SERVER"}));
    EXPECT_TRUE(log.Contains("No match server to connect to"));
}
