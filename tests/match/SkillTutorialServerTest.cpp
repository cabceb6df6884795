/*
 * Plays the basic_skill mission move by move and compares, in order, the lines the tutorial server
 * pushes to the client. The scripted cases drive the fixture's server through Connect; cases that
 * start from a later state build a fresh server with StartWalked. Both kinds are set up with the
 * fixture's core, so fresh servers are disconnected before they go out of scope. Take hands over
 * the lines pushed since the previous Take, which makes the placing of moves and Takes part of
 * what a test checks.
 */
#include "match/SkillTutorialServer.h"
#include "tests/match/MissionFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

using namespace NimbrelServer;
using Hexagon::Hex;
using State = SkillTutorialServer::OnboardingState;
using Lines = std::vector<std::string>;

namespace {

// Enough energy for both lessons' skills from the start.
const char* const kEnergy = R"({"energyStart":6,"seed":7})";

class SkillTutorialServerTest : public MissionFixture {
protected:
    // A server of one case's own, past the first skill and through the shots of walk.
    void StartWalked(SkillTutorialServer& fresh, MissionRecorder& own, const std::vector<Hex>& walk) {
        // Held in a member because Setup gets the bare pointer: a local shared_ptr would let go of
        // the mission when this helper returns, while the caller goes on using the server.
        freshMission = Mission("basic_skill");
        freshMission->gameConfig = kEnergy;
        fresh.Setup(own, &core, freshMission.get(), &player);
        fresh.Connect();
        // The skill has to come before the shots, since the script answers a shot in its first
        // state with an error and an alert.
        fresh.UseSkill("skill-line-sight", {Hex(-2, 0), 0});
        for (Hex shot : walk)
            fresh.Fire(shot);
    }
    void Connect(const std::string& gameConfig = "") {
        mission = Mission("basic_skill");
        // An empty argument leaves the mission's own configuration in place. The override is
        // written before Setup hands the mission to the server.
        if (!gameConfig.empty())
            mission->gameConfig = gameConfig;
        server.Setup(recorder, &core, mission.get(), &player);
        server.Connect();
    }

    std::shared_ptr<Nimbrel::MissionConfig> mission;
    std::shared_ptr<Nimbrel::MissionConfig> freshMission; // the one StartWalked's server plays
    SkillTutorialServer server;
};

// Wrong moves are mixed into the walk: a wrong shot gives ERROR FIRE and an alert and leaves the
// state alone, so the right move after it still goes through.
TEST_F(SkillTutorialServerTest, ScriptedWalkFollowsTheStateTable) {
    Connect(kEnergy);
    EXPECT_EQ(recorder.Take(), (Lines{"MATCH_INFO", "GAME_DATA", "NIMBS", "NIMB_FORMATIONS", "helper 0",
                                      "TURN 0", "helper 1", "tutorial_quest find_the_rest"}));
    auto info = Platform::JsonMapper::FromJson<CommandData::Incoming::MatchInfo>(recorder.matchInfos[0]);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->players[0], (CommandData::Incoming::Player{"me", "Ana"}));
    // The name is searched for with its quotes, so a drawn name that is merely part of a longer
    // one in the list does not pass.
    EXPECT_NE(mission->botNames.find("\"" + info->players[1].name + "\""), std::string::npos);

    server.Fire(Hex(0, 0));
    EXPECT_EQ(recorder.Take(), (Lines{"ERROR FIRE", "tutorial_alert should_use_skill_alert"}));
    server.UseSkill("skill-line-sight", {Hex(-2, 0), 0});
    EXPECT_EQ(recorder.Take(), (Lines{"SKILL", "helper 2", "complete find_the_rest", "TURN 0", "helper 3",
                                      "tutorial_quest destroy_found"}));
    ASSERT_EQ(server.state(), State::TOP_NIMB_BOTTOM_HEX_FIRE);

    // The same hex is refused here and accepted two shots later: (1,-2) is wrong while the script
    // waits for (0,-1) and right in the state after it. The server judges a shot by its state as
    // well as by the board.
    server.Fire(Hex(1, -2));
    EXPECT_EQ(recorder.Take(), (Lines{"ERROR FIRE", "tutorial_alert shoot_right_alert"}));
    server.Fire(Hex(0, -1));
    EXPECT_EQ(recorder.Take(), (Lines{"tutorial_hide_hand", "FIRE by 0 at 0,-1", "TURN 0", "helper 4"}));
    EXPECT_EQ(server.state(), State::TOP_NIMB_UP_HEX_FIRE);
    server.Fire(Hex(1, -2));
    EXPECT_EQ(recorder.Take(), (Lines{"tutorial_hide_hand", "FIRE by 0 at 1,-2", "DESTROYED", "helper 5",
                                      "TURN 0", "helper 6", "tutorial_quest destroy_other"}));
    ASSERT_EQ(server.state(), State::TAP_SECOND_SKILL);
    server.Fire(Hex(0, 0));
    EXPECT_EQ(recorder.Take(), (Lines{"ERROR FIRE", "tutorial_alert should_use_skill_alert"}));
    server.UseSkill("skill-tutorial-saw", {Hex(-1, 2), 1});
    const Lines second = recorder.Take();
    ASSERT_GE(second.size(), 3u);
    // Three lines are pinned; what follows them is left open.
    EXPECT_EQ((Lines{second[0], second[1], second[2]}), (Lines{"SKILL", "helper 7", "helper 8"}));
    ASSERT_EQ(server.state(), State::WIN_MATCH);

    // Free play: every rival tile in turn until the match ends one way or the other.
    for (int q = -3; q <= 3; ++q)
        for (int r = -3; r <= 3; ++r)
            if (std::abs(q + r) <= 3 && !recorder.Saw("MISSION_END_GAME 0") &&
                !recorder.Saw("MISSION_END_GAME 1"))
                server.Fire(Hex(q, r));
    // The shots of the loop stop having an effect on the test once either end line is seen, and
    // both outcomes are accepted. Which one came decides the scene expected below: a win leads to
    // the arena context, a loss back into this mission.
    const bool won = recorder.Saw("MISSION_END_GAME 0");
    ASSERT_TRUE(won || recorder.Saw("MISSION_END_GAME 1"));
    const auto& tail = recorder.seen;
    ASSERT_GE(tail.size(), 4u);
    // Counted from the end, because the number of lines pushed during free play varies. The last
    // line but one is not compared.
    EXPECT_EQ(tail[tail.size() - 4], "helper 9");
    EXPECT_EQ(tail[tail.size() - 3], "complete destroy_other");
    EXPECT_EQ(tail.back(),
              won ? R"(CHANGE_SCENE {"sceneName":1,"context":"\"Missions/cycle_A/ArenaContext\""})"
                  : R"(CHANGE_SCENE {"sceneName":8,"context":"\"Missions/basic_skill/Context\""})");
}

// While the script wants shots a skill use is ignored: the core is not asked and nothing is shown.
TEST_F(SkillTutorialServerTest, SkillUsesOutsideTheirStatesAreIgnored) {
    struct Case {
        const char* what;
        std::vector<Hex> walk;
        State state;
    };
    const Case cases[] = {
        {"the lower hex of the top nimbrel expected", {}, State::TOP_NIMB_BOTTOM_HEX_FIRE},
        {"the upper hex of the top nimbrel expected", {Hex(0, -1)}, State::TOP_NIMB_UP_HEX_FIRE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillTutorialServer fresh;
        MissionRecorder own;
        StartWalked(fresh, own, c.walk);
        ASSERT_EQ(fresh.state(), c.state);
        own.Take();
        int answers = 0;
        // Connected after the walk, so the core's answers to the walk's own moves are not counted
        // and zero means that this one skill use was not passed on.
        auto counting = core.OnCommandsReceived.Connect([&](const auto&) { ++answers; });
        fresh.UseSkill("skill-tutorial-saw", {Hex(0, 0), 0});
        EXPECT_EQ(answers, 0) << "the core is not asked";
        EXPECT_EQ(own.Take(), Lines{});
        EXPECT_EQ(fresh.state(), c.state);
        fresh.Disconnect();
    }
}

// The core's answer arriving in a state, injected once the walk has put the server there.
TEST_F(SkillTutorialServerTest, AnswersAreHandledAsTheirStatesRowSays) {
    using namespace CoreAnswers;
    struct Case {
        const char* what;
        std::vector<Hex> walk;
        // The shot that enters the state, made with the server unsubscribed.
        std::optional<Hex> unheard;
        std::vector<Command> answer;
        Lines pushed;
        // The state expected once the injected answer has been handled, not the one the walk
        // reaches.
        State after;
    };
    const Case cases[] = {
        {"without a TURN after the lower nimbrel's shot the rest is not pushed",
         {Hex(0, -1)},
         Hex(1, -2),
         {Fire(0, 1, -2), kDestroyed, kEndGame},
         {"tutorial_hide_hand", "FIRE by 0 at 1,-2", "DESTROYED"},
         State::BOTTOM_NIMB_USE_SKILL},
        {"an answer while the second skill is expected is dropped",
         {Hex(0, -1), Hex(1, -2)},
         std::nullopt,
         {Fire(0, 2, 0), Turn(0)},
         {},
         State::TAP_SECOND_SKILL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillTutorialServer fresh;
        MissionRecorder own;
        StartWalked(fresh, own, c.walk);
        if (c.unheard) {
            // With the server unsubscribed the shot still moves its state on, but the core's real
            // answer does not reach it. The injected answer is then the first one handled in that
            // state.
            fresh.Disconnect();
            fresh.Fire(*c.unheard);
        }
        // Drops what the walk and the unheard shot pushed. That tutorial_hide_hand is still
        // expected afterwards shows that it belongs to the handling of the answer, not to the
        // shot.
        own.Take();
        fresh.OnCommandsReceived(c.answer);
        EXPECT_EQ(own.Take(), c.pushed);
        EXPECT_EQ(fresh.state(), c.after);
        fresh.Disconnect();
    }
}

TEST_F(SkillTutorialServerTest, ASkillTheRulesRefuseIsShownAndAskedForAgain) {
    // Too little energy for the first skill.
    Connect(R"({"energyStart":0,"seed":7})");
    recorder.Take();
    server.UseSkill("skill-line-sight", {Hex(-2, 0), 0});
    EXPECT_EQ(recorder.Take(), (Lines{"ERROR SKILL"}));
    // The state stays put, so the player can try the skill again; unlike a wrong shot, the refusal
    // brings no tutorial_alert.
    EXPECT_EQ(server.state(), State::USE_SKILL);
}

TEST_F(SkillTutorialServerTest, TheMissionsOwnConfigurationAllowsTheFirstSkill) {
    Connect();
    recorder.Take();
    server.UseSkill("skill-line-sight", {Hex(-2, 0), 0});
    EXPECT_NE(server.state(), State::USE_SKILL);
}

TEST_F(SkillTutorialServerTest, BotNamesAreDrawnFromTheMissionsList) {
    std::set<std::string> names;
    // One run could not tell a drawn name from a fixed one. With just two names drawn evenly,
    // twenty equal draws would come up about once in 524,288 tries.
    for (int run = 0; run < 20; ++run) {
        SkillTutorialServer fresh;
        MissionRecorder own;
        auto m = Mission("basic_skill");
        fresh.Setup(own, &core, m.get(), &player);
        fresh.Connect();
        names.insert(fresh.currentMatchInfo().players[1].name);
        EXPECT_EQ(fresh.currentMatchInfo().players[0].name, "Ana");
        fresh.Disconnect();
    }
    EXPECT_GT(names.size(), 1u);
}

} // namespace
