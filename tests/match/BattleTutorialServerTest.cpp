/*
 * Plays the scripted battle tutorial shot by shot and compares the commands pushed to the client,
 * recorded as short text lines, along with the state reached. A shot goes to the tutorial server,
 * which checks it against the script and passes it to the core; the core's answer comes back
 * through OnCommandsReceived and is pushed, extended or dropped depending on the state. The states
 * run from BEGINNING through LEFT_HEX_FIRE and RIGHT_HEX_FIRE to WIN_MATCH, where play is free.
 * Taking the recorder's lines empties it, so each comparison covers only what happened since the
 * last take.
 */
#include "match/BattleTutorialServer.h"
#include "match/CommandParser.h"
#include "match/Server.h"
#include "match/TutorialServers.h"
#include "tests/match/MissionFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace NimbrelServer;
using Hexagon::Hex;
using State = BattleTutorialServer::OnboardingState;
using Lines = std::vector<std::string>;

namespace {

class BattleTutorialServerTest : public MissionFixture {
protected:
    // The server receives a bare pointer to the mission, so the fixture keeps the owning pointer
    // for as long as the server is in use.
    void Connect(const std::shared_ptr<Nimbrel::MissionConfig>& m) {
        mission = m;
        server.Setup(recorder, &core, mission.get(), &player);
        server.Connect();
    }
    // A server of one case's own, through the shots of walk.
    void StartWalked(BattleTutorialServer& fresh, MissionRecorder& own, const std::vector<Hex>& walk) {
        // Each call replaces the mission held here, so a server walked earlier must be finished
        // with before the next one is set up.
        freshMission = Mission("basic_shot");
        fresh.Setup(own, &core, freshMission.get(), &player);
        fresh.Connect();
        for (Hex shot : walk)
            fresh.Fire(shot);
    }
    // The scripted walk up to free play: the opening, the centre shot, the bot's first shot and
    // the two hexes of the first rival nimbrel.
    void PlayToFreePlay() {
        Connect(Mission("basic_shot"));
        server.Fire(Hex(0, 0));
        server.Fire(Hex(0, -1));
        server.Fire(Hex(1, -1));
        ASSERT_EQ(server.state(), State::WIN_MATCH);
        // Drops the lines of the walk. Without this the bot's first scripted shot, at -1,0, would
        // still be among the recorded lines when a later test collects the bot's shots.
        recorder.Take();
    }

    std::shared_ptr<Nimbrel::MissionConfig> mission;
    std::shared_ptr<Nimbrel::MissionConfig> freshMission; // the one StartWalked's server plays
    BattleTutorialServer server;
};

// One server goes through all steps, so each row starts in the state the row above left behind,
// and rows can't be reordered or removed on their own.
TEST_F(BattleTutorialServerTest, ScriptedWalkFollowsTheStateTable) {
    Connect(Mission("basic_shot"));
    EXPECT_EQ(recorder.Take(),
              (Lines{"MATCH_INFO", "GAME_DATA", "NIMBS", "NIMB_FORMATIONS", "helper 0", "helper 1",
                     "tutorial_change_board", "helper 2", "helper 3 board", "TURN 0",
                     "tutorial_quest shoot_center", "tutorial_highlight_tile", "helper 4"}));
    EXPECT_EQ(recorder.matchInfos[0], core.matchInfo) << "the asset's text unchanged";

    struct Step {
        const char* what;
        Hex shot;
        Lines pushed;
        State after;
    };
    // A refused shot leaves the state as it was. The centre shot is a miss, so the turn passes to
    // the bot and back within one step. The left hex is a hit: the player keeps the turn, TURN 0
    // comes at once and no bot shot stands between. Firing at the left hex again is then refused,
    // because only the right one is expected.
    const Step steps[] = {
        {"wrong first tile", Hex(1, 0), {"ERROR FIRE", "tutorial_alert shoot_right_alert"}, State::BEGINNING},
        {"the centre, then the bot's first scripted shot",
         Hex(0, 0),
         {"tutorial_hide_hand", "FIRE by 0 at 0,0", "complete shoot_center", "helper 5", "TURN 1",
          "FIRE by 1 at -1,0", "TURN 0", "tutorial_quest destroy_the_enemy", "helper 6"},
         State::LEFT_HEX_FIRE},
        {"right hex first",
         Hex(1, -1),
         {"ERROR FIRE", "tutorial_alert shoot_right_alert"},
         State::LEFT_HEX_FIRE},
        {"left hex",
         Hex(0, -1),
         {"FIRE by 0 at 0,-1", "helper 7", "TURN 0", "helper 8"},
         State::RIGHT_HEX_FIRE},
        {"left hex again",
         Hex(0, -1),
         {"ERROR FIRE", "tutorial_alert shoot_right_alert"},
         State::RIGHT_HEX_FIRE},
        {"right hex destroys it",
         Hex(1, -1),
         {"tutorial_hide_hand", "FIRE by 0 at 1,-1", "DESTROYED", "complete destroy_the_enemy", "TURN 0",
          "tutorial_quest find_and_destroy"},
         State::WIN_MATCH},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        server.Fire(step.shot);
        EXPECT_EQ(recorder.Take(), step.pushed);
        EXPECT_EQ(server.state(), step.after);
    }
    // The recorded line shows only which command failed, so the reason is checked by parsing the
    // command itself.
    auto error = CommandParser::ParseCommandError(recorder.pushed[12].cmdData);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, (CommandData::Incoming::CommandError{"FIRE", "Wrong tile to attack"}));
}

// The basic_shot fleet has no skill, so the core refuses with an ERROR; what matters is that the
// core is asked in every state and its answer is handled by the state's row.
TEST_F(BattleTutorialServerTest, SkillUsesGoToTheCoreUncheckedInEveryState) {
    struct Case {
        const char* what;
        std::vector<Hex> walk;
        Lines pushed;
        State after;
    };
    // In the first case the refusal sets off the same opening as connecting does, from helper 0 to
    // helper 4, but without the TURN 0 in the middle, and the state stays at BEGINNING. The two
    // middle cases push nothing at all, and only free play passes the ERROR on.
    const Case cases[] = {
        {"at the start, handled as the game start",
         {},
         {"ERROR SKILL", "helper 0", "helper 1", "tutorial_change_board", "helper 2", "helper 3 board",
          "tutorial_quest shoot_center", "tutorial_highlight_tile", "helper 4"},
         State::BEGINNING},
        {"while the left hex is expected, dropped", {Hex(0, 0)}, {}, State::LEFT_HEX_FIRE},
        {"while the right hex is expected, dropped without a TURN",
         {Hex(0, 0), Hex(0, -1)},
         {},
         State::RIGHT_HEX_FIRE},
        {"in free play, shown", {Hex(0, 0), Hex(0, -1), Hex(1, -1)}, {"ERROR SKILL"}, State::WIN_MATCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleTutorialServer fresh;
        MissionRecorder own;
        StartWalked(fresh, own, c.walk);
        own.Take();
        int answers = 0;
        // Connected after the walk, so the answers to the walk's own shots aren't counted.
        auto counting = core.OnCommandsReceived.Connect([&](const auto&) { ++answers; });
        fresh.UseSkill("skill-common", {Hex(0, 0), 0});
        // Two of the cases expect no lines, which would look the same if the core had never been
        // asked. The count tells a dropped answer from a missing one.
        EXPECT_EQ(answers, 1) << "the core is asked";
        EXPECT_EQ(own.Take(), c.pushed);
        EXPECT_EQ(fresh.state(), c.after);
        // The core belongs to the fixture and outlives this server, so the subscription ends
        // before the server goes out of scope.
        fresh.Disconnect();
    }
}

// The core's answer arriving in a state, injected once the walk has put the server there.
TEST_F(BattleTutorialServerTest, AnswersAreHandledAsTheirStatesRowSays) {
    using namespace CoreAnswers;
    struct Case {
        const char* what;
        std::vector<Hex> walk;
        // The shot that enters the state, made with the server unsubscribed.
        std::optional<Hex> unheard;
        std::vector<Command> answer;
        Lines pushed;
        State after;
    };
    // The last two cases fire the left hex unheard: the state moves on with the shot itself, not
    // with its answer, so the server already waits in RIGHT_HEX_FIRE when the made-up answer
    // arrives. In the last one, index 0 is the FIRE, followed by helper 7, index 1 is DESTROYED,
    // followed by helper 8, and the TURN at index 2 lets the answer through but isn't pushed. In
    // the normal walk the TURN is itself at index 1.
    const Case cases[] = {
        {"an answer while the left hex is expected is dropped",
         {Hex(0, 0)},
         std::nullopt,
         {Fire(0, 2, 0), Turn(0)},
         {},
         State::LEFT_HEX_FIRE},
        {"even the match's end while the left hex is expected is dropped",
         {Hex(0, 0)},
         std::nullopt,
         {Fire(0, 2, 0), kDestroyed, kEndGame},
         {},
         State::LEFT_HEX_FIRE},
        {"without a TURN the answer to the left hex is dropped",
         {Hex(0, 0)},
         Hex(0, -1),
         {Fire(0, 0, -1), kDestroyed, kEndGame},
         {},
         State::RIGHT_HEX_FIRE},
        {"with the TURN back, commands after index 1 are not pushed",
         {Hex(0, 0)},
         Hex(0, -1),
         {Fire(0, 0, -1), kDestroyed, Turn(0)},
         {"FIRE by 0 at 0,-1", "helper 7", "DESTROYED", "helper 8"},
         State::RIGHT_HEX_FIRE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleTutorialServer fresh;
        MissionRecorder own;
        StartWalked(fresh, own, c.walk);
        if (c.unheard) {
            // Disconnecting comes first; otherwise the core's real answer would be handled before
            // the injected one.
            fresh.Disconnect();
            fresh.Fire(*c.unheard);
        }
        own.Take();
        // Calls the handler directly, so the core plays no part and the answer can be one it
        // wouldn't give here.
        fresh.OnCommandsReceived(c.answer);
        EXPECT_EQ(own.Take(), c.pushed);
        EXPECT_EQ(fresh.state(), c.after);
        fresh.Disconnect();
    }
}

// The shots at -1,1 and 0,1 destroy the last rival nimbrel. The core's end of the match reaches
// the client as MISSION_END_GAME, with 0 for the player's win, and the scene change leads on to
// the next mission; after a loss it leads back to basic_shot.
TEST_F(BattleTutorialServerTest, WinningEndsTheMissionWithItsSceneChange) {
    PlayToFreePlay();
    server.Fire(Hex(-1, 1));
    EXPECT_EQ(recorder.Take(), (Lines{"FIRE by 0 at -1,1", "TURN 0"}));
    server.Fire(Hex(0, 1));
    EXPECT_EQ(
        recorder.Take(),
        (Lines{"FIRE by 0 at 0,1", "DESTROYED", "helper 9", "complete find_and_destroy", "MISSION_END_GAME 0",
               R"(CHANGE_SCENE {"sceneName":8,"context":"\"Missions/shoot_shapes/Context\""})"}));
}

TEST_F(BattleTutorialServerTest, LosingSendsTheScriptedBotShotsAndTheLoseScene) {
    PlayToFreePlay();
    // Misses on the rival board, so the bot takes its scripted shots one after another.
    for (Hex miss : {Hex(2, 0), Hex(2, -1), Hex(-2, 0), Hex(-2, 1), Hex(-2, 2)})
        server.Fire(miss);
    Lines botShots;
    for (const auto& line : recorder.seen)
        if (line.rfind("FIRE by 1", 0) == 0)
            botShots.push_back(line);
    // Five misses bring seven bot shots, so some of the bot's turns hold more than one shot: a hit
    // lets it fire again, as it does for the player. With the shot at -1,0 during the walk, that
    // makes the eight scripted ones.
    EXPECT_EQ(botShots,
              (Lines{"FIRE by 1 at 0,0", "FIRE by 1 at 0,1", "FIRE by 1 at 1,0", "FIRE by 1 at 1,-1",
                     "FIRE by 1 at 2,-2", "FIRE by 1 at 1,-2", "FIRE by 1 at 0,-2"}));
    EXPECT_TRUE(recorder.Saw("MISSION_END_GAME 1"));
    EXPECT_TRUE(recorder.Saw(R"(CHANGE_SCENE {"sceneName":8,"context":"\"Missions/basic_shot/Context\""})"));
    EXPECT_FALSE(recorder.Saw("END_GAME")) << "END_GAME itself is not pushed";
}

TEST_F(BattleTutorialServerTest, OutOfScriptedShotsTheRulesBotPlaysOn) {
    auto m = Mission("basic_shot");
    // A second player nimbrel outlives the eight scripted shots.
    auto extra = m->playerNimbs->deck[0];
    extra.hex = Hex(-2, 2);
    extra.hexes = {Hex(-2, 2), Hex(-1, 2), Hex(0, 2)};
    m->playerNimbs->deck.push_back(extra);
    // The deck has to be complete before this, since connecting hands the mission to the server.
    Connect(m);
    server.Fire(Hex(0, 0));
    server.Fire(Hex(0, -1));
    server.Fire(Hex(1, -1));
    // Covers the 19 tiles within two steps of the centre and leaves out five: three were fired at
    // in the walk, and -1,1 and 0,1 hold the last rival nimbrel, so hitting both would win the
    // match for the player. The 14 left are all misses, and each gives the bot a turn.
    for (int q = -2; q <= 2 && !recorder.Saw("MISSION_END_GAME 1"); ++q)
        for (int r = -2; r <= 2 && !recorder.Saw("MISSION_END_GAME 1"); ++r)
            if (std::abs(q + r) <= 2 && !(q == -1 && r == 1) && !(q == 0 && r == 1) && !(q == 0 && r == 0) &&
                !(q == 0 && r == -1) && !(q == 1 && r == -1))
                server.Fire(Hex(q, r));
    std::size_t botShots = 0;
    for (const auto& line : recorder.seen)
        botShots += line.rfind("FIRE by 1", 0) == 0;
    // Nothing was taken from the recorder here, so the count includes the bot's shot during the
    // walk. More than eight means that the bot went on after its script ran out.
    EXPECT_GT(botShots, 8u);
    EXPECT_TRUE(recorder.Saw("MISSION_END_GAME 1")) << "the bot wins the match on its own";
    EXPECT_EQ(recorder.Count("ERROR FIRE"), 0u);
}

// Through Server: the factory makes the server, the connection waits a second of real time and
// the scene change reaches OnChangeScene.
TEST_F(BattleTutorialServerTest, ServerRunsTheMissionToItsSceneChange) {
    auto& queue = Make("Queue").AddComponent<Server>();
    queue.PlugBackEnds(nullptr, nullptr, &core);
    queue.SetTutorialServerFactory(CreateTutorialServer);
    std::vector<std::string> scenes;
    // The signal is static and not tied to this queue, and the handler writes into the local list
    // declared above it.
    auto connection = Server::OnChangeScene.Connect([&](Server::SceneName scene, const std::string& context) {
        scenes.push_back(std::to_string(static_cast<int>(scene)) + " " + context);
    });
    auto m = Mission("basic_shot");
    queue.StartMissionTutorial(LocalServerType::BASIC_SHOT, m.get(), &player);
    // Runs just past the one-second wait, so the tutorial server is there to be checked and fired
    // at.
    rt().RunFor(1.1);
    queue.UnlockQueue();
    ASSERT_NE(dynamic_cast<BattleTutorialServer*>(queue.instance()), nullptr);
    for (Hex shot : {Hex(0, 0), Hex(0, -1), Hex(1, -1), Hex(-1, 1), Hex(0, 1)})
        queue.Fire(shot);
    // The number and the context arrive separately, and the context keeps its inner quotes because
    // it is itself a JSON string.
    EXPECT_EQ(scenes, (Lines{"8 \"Missions/shoot_shapes/Context\""}));
    queue.Disconnect();
}

} // namespace
