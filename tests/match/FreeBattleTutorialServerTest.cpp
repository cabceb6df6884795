/*
 * Plays tutorial missions on a FreeBattleTutorialServer and checks the order and content of what
 * it pushes to the fixture's recorder. Connect hands a mission to the server and starts it, after
 * which shots go in through Fire and the results are read from the recorder. The last test skips
 * the server object and calls the static fleet placement directly, on the mission's own board and
 * hulls.
 */
#include "match/FreeBattleTutorialServer.h"
#include "shell/tutorial/MissionContext.h"
#include "tests/match/MissionFixture.h"

#include "match/BoardRoutines.h"
#include "match/JsonHelper.h"

#include <gtest/gtest.h>

#include <set>

using namespace NimbrelServer;
using Hexagon::Hex;
using Lines = std::vector<std::string>;

namespace {

class FreeBattleTutorialServerTest : public MissionFixture {
protected:
    // The server is given a raw pointer to the mission, so the shared pointer is kept in missions.
    // The fixture outlives the test body and the server created in it.
    void Connect(FreeBattleTutorialServer& server, const std::shared_ptr<Nimbrel::MissionConfig>& m) {
        missions.push_back(m);
        server.Setup(recorder, &core, m.get(), &player);
        server.Connect();
    }
    bool Ended() const { return recorder.Saw("MISSION_END_GAME 0") || recorder.Saw("MISSION_END_GAME 1"); }

    std::vector<std::shared_ptr<Nimbrel::MissionConfig>> missions;
};

// Each free mission, against the bot profile it is authored with, played to its end by shooting
// every rival tile in turn.
TEST_F(FreeBattleTutorialServerTest, EveryFreeMissionPlaysToItsEnd) {
    const std::pair<const char*, Nimbrel::BotProfile> cases[] = {
        {"shoot_shapes", Nimbrel::BotProfile::NOOB},     {"skill_tease", Nimbrel::BotProfile::NOOB_SKILL},
        {"cycle_A", Nimbrel::BotProfile::NOOB},          {"cycle_B", Nimbrel::BotProfile::DEE_DEE},
        {"cycle_C", Nimbrel::BotProfile::FLOWER_PICKER},
    };
    for (const auto& [name, profile] : cases) {
        SCOPED_TRACE(name);
        // Cleared for each mission, because Ended looks for an end command and would find the one
        // from the mission before.
        recorder = MissionRecorder{};
        auto m = Mission(name);
        ASSERT_EQ(m->botProfile, profile);
        FreeBattleTutorialServer server;
        Connect(server, m);
        const Lines start = recorder.Take();
        ASSERT_GE(start.size(), 6u);
        // The first five entries and the last are fixed. Those between are left open, since a
        // mission may have more than one helper on start.
        EXPECT_EQ((Lines{start[0], start[1], start[2], start[3], start[4]}),
                  (Lines{"MATCH_INFO", "GAME_DATA", "NIMBS", "NIMB_FORMATIONS", "helper 0"}));
        EXPECT_EQ(start.back(), "TURN 0");
        // Walks the hexes within distance 3 of the centre, 37 in all. The third coordinate is -(q
        // + r), so its size has to be at most 3 too: (3, 1) is skipped because the sum is 4.
        // Shooting stops as soon as either side has won.
        for (int q = -3; q <= 3; ++q)
            for (int r = -3; r <= 3; ++r)
                if (std::abs(q + r) <= 3 && !Ended())
                    server.Fire(Hex(q, r));
        ASSERT_TRUE(Ended());
        const bool won = recorder.Saw("MISSION_END_GAME 0");
        const auto& seen = recorder.seen;
        // Either side may win, so the checks below follow the outcome. The last three entries are
        // the end of the game, a closing helper and the scene change, and they are counted from
        // the back because the length of a battle varies.
        ASSERT_GE(seen.size(), 3u);
        EXPECT_EQ(seen[seen.size() - 3], won ? "MISSION_END_GAME 0" : "MISSION_END_GAME 1");
        EXPECT_EQ(seen[seen.size() - 2], "helper 0");
        const Command& helper = recorder.pushed[recorder.pushed.size() - 2];
        EXPECT_NE(helper.cmdData.find(won ? "\"helperType\":1" : "\"helperType\":2"), std::string::npos);
        const std::string context = won ? m->contextOnWin : m->contextOnLose;
        const int scene = static_cast<int>(won ? m->nextSceneOnWin : m->nextSceneOnLose);
        // The scene is written as the number of its enum value, and both scene and context depend
        // on who won.
        EXPECT_EQ(recorder.pushed.back().cmdData,
                  "{\"sceneName\":" + std::to_string(scene) + ",\"context\":\"" + context + "\"}");
        auto end = Platform::JsonMapper::FromJson<CommandData::Incoming::EndGameRewards>(
            recorder.pushed[recorder.pushed.size() - 3].cmdData);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->matchInfo, server.currentMatchInfo());
        EXPECT_EQ(end->matchInfo.players[0].name, "Ana");
        EXPECT_EQ(recorder.Count("ERROR FIRE"), 0u);
        server.Disconnect();
    }
}

TEST_F(FreeBattleTutorialServerTest, InitHelpersSitBetweenTheSecondAndThirdStartCommands) {
    auto m = Mission("shoot_shapes");
    // A copy is changed and put in place of the original, so the context that the mission came
    // with keeps its own helpers.
    auto context = std::make_shared<Nimbrel::Scene::MissionContext>(*m->contextOnInit);
    context->helpersOnInit.resize(3);
    m->contextOnInit = context;
    FreeBattleTutorialServer server;
    Connect(server, m);
    EXPECT_EQ(recorder.Take(), (Lines{"MATCH_INFO", "GAME_DATA", "NIMBS", "NIMB_FORMATIONS", "helper 0",
                                      "helper 1", "helper 2", "TURN 0"}));
}

TEST_F(FreeBattleTutorialServerTest, RandomRivalPositionsComeFromThePlacementOnTheRivalBoard) {
    auto m = Mission("cycle_A");
    ASSERT_TRUE(m->randomRivalPositions);
    auto shapes = FreeBattleTutorialServer::ReadShapes(core.hulls);
    ASSERT_TRUE(shapes) << shapes.error().Message;
    std::set<std::string> layouts;
    // The placement is random, so each run is checked for collisions on the rival board. Over the
    // five runs only one thing more is asked, that they don't all give the same layout.
    for (int run = 0; run < 5; ++run) {
        auto fleet = FreeBattleTutorialServer::RandomizeNimbrels(m->rivalBoard, m->rivalNimbs, *shapes);
        ASSERT_TRUE(fleet) << fleet.error().Message;
        EXPECT_FALSE(BoardRoutines::CheckCollisions(
            *JsonHelper::FromJson<CommandData::Incoming::HexInfo>(m->rivalBoard), *fleet));
        // The fleet's JSON text serves as its identity, so equal layouts fall together in the set.
        layouts.insert(Platform::JsonMapper::ToJson(*fleet));
    }
    EXPECT_GT(layouts.size(), 1u);
    // A hull id that is not among the shapes fails the whole placement instead of being left out
    // of the fleet.
    EXPECT_FALSE(
        FreeBattleTutorialServer::RandomizeNimbrels(m->rivalBoard, R"([{"hullId":"hull-none"}])", *shapes));
}

} // namespace
