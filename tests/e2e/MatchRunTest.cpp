#include "tests/e2e/GameRuns.h"
#include "tests/e2e/Peers.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using NimbrelE2E::ExpectNoErrorLines;
using NimbrelE2E::FirstPlayer;
using NimbrelE2E::GameProcess;
using NimbrelE2E::IndexOf;
using NimbrelE2E::Matching;
using NimbrelE2E::ReadTrace;
using Json = nlohmann::json;

namespace {

// Whole sessions as the play driver plays them: the real executable against the backend and the
// match server running beside the test on loopback.
class MatchRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors(); }

    // One run of the game until the event; its trace.
    std::vector<Json> Play(const std::string& until, const std::string& name,
                           const std::vector<std::string>& extra = {}) {
        return runs.Play(until, name, extra);
    }

    TempFolder folder;
    NimbrelE2E::Peers peers{folder / "peers"};
    NimbrelE2E::GameRuns runs{peers, folder.path()};
};

TEST_F(MatchRunTest, NewPlayerPlaysAWholeMatchAndFindsItsRewardsAtTheNextLogin) {
    const auto first = Play("match_end", "first");
    ExpectNoErrorLines(first);
    // The road, in order.
    const int login = IndexOf(first, {{"kind", "backend"}, {"op", "LoginWithAndroidDeviceID"}, {"ok", true}});
    const int player = IndexOf(first, {{"kind", "player"}}, login);
    const int fleet = IndexOf(first, {{"kind", "scene"}, {"name", "FLEET"}}, player);
    const int ready =
        IndexOf(first, {{"kind", "input"}, {"what", "tap fleet \"Ready\" at (830, 140)"}}, fleet);
    const int searching = IndexOf(first, {{"kind", "message"}, {"message", "MATCHMAKING"}}, fleet);
    const int battle = IndexOf(first, {{"kind", "scene"}, {"name", "BATTLE"}, {"type", "main"}}, searching);
    const int versus = IndexOf(first, {{"kind", "scene"}, {"name", "VERSUS"}, {"type", "popup"}}, battle);
    const int data = IndexOf(first, {{"kind", "command"}, {"cmd", "GAME_DATA"}}, battle);
    const int shot = IndexOf(first, {{"kind", "command"}, {"cmd", "FIRE"}}, data);
    const int rewards = IndexOf(first, {{"kind", "command"}, {"cmd", "END_GAME_REWARDS"}}, shot);
    const int end = IndexOf(first, {{"kind", "match_end"}}, rewards);
    for (int at : {login, player, fleet, ready, searching, battle, versus, data, shot, rewards, end})
        EXPECT_GE(at, 0);
    EXPECT_EQ(IndexOf(first, {{"kind", "command"}}, end + 1), -1) << "the run stops at the match end";
    bool fired = false;
    for (const auto& line : Matching(first, {{"kind", "input"}}))
        fired = fired || line["what"].get<std::string>().starts_with("tap rival hex");
    EXPECT_TRUE(fired) << "the driver fired at the rival's board";
    ASSERT_GE(end, 0);
    const Json before = first[player];
    EXPECT_EQ(before["trophies"], 0);
    EXPECT_GT(before["gold"].get<int>(), 0) << "a new player starts with gold";
    EXPECT_FALSE(before["deck"].empty());
    const bool won = first[end]["winner"] == first[end]["local"];

    // A new player plays the tutorial missions first, by taps on what they show, to the first
    // scene after them.
    const int firstMission = IndexOf(first, {{"kind", "scene"}, {"name", "MISSION"}}, player);
    EXPECT_GE(firstMission, 0);
    EXPECT_LT(firstMission, fleet) << "the missions come before the fleet lobby";
    EXPECT_GE(Matching(first, {{"kind", "mission_end"}, {"winner", 0}}).size(), 4u)
        << "the four start-up missions were won";
    bool followedHand = false;
    for (const auto& line : Matching(first, {{"kind", "input"}}))
        followedHand = followedHand || line["what"].get<std::string>().starts_with("tap mission hand");
    EXPECT_TRUE(followedHand) << "the driver followed the pointing hand";
    EXPECT_GE(IndexOf(first, {{"kind", "scene"}, {"name", "ARENA"}}, firstMission), 0);

    // The same device signs in again: the missions were saved, so it goes straight home.
    const auto returning = Play("scene:FLEET", "returning");
    EXPECT_GE(IndexOf(returning, {{"kind", "scene"}, {"name", "ARENA"}}), 0);
    EXPECT_TRUE(Matching(returning, {{"kind", "scene"}, {"name", "MISSION"}}).empty())
        << "a player who finished the missions does not play them again";

    // And finds what the match gave.
    const auto second = Play("player", "second");
    const Json after = FirstPlayer(second);
    ASSERT_FALSE(after.is_null());
    EXPECT_GT(after["gold"].get<int>(), before["gold"].get<int>());
    if (won) {
        EXPECT_GT(after["trophies"].get<int>(), before["trophies"].get<int>());
    }
    EXPECT_EQ(after["deck"], before["deck"]);
    // What the game counted at the match's end is what the backend kept (a loss at 0 takes none).
    for (const auto& update : Matching(first, {{"kind", "analytics"}, {"name", "game_resource_update"}})) {
        if (update["params"]["name"] == "trophies") {
            EXPECT_EQ(update["params"]["new_total"], std::to_string(after["trophies"].get<int>())) << update;
        }
    }
}

TEST_F(MatchRunTest, AfterTheMatchTheGameComesHomeAndTheFlyInEnds) {
    // A new player's missions also end at home; the second match starts from the visit after the first.
    const auto lines = Play("match_end", "home", {"--matches", "2"});
    ExpectNoErrorLines(lines);
    const int end = IndexOf(lines, {{"kind", "match_end"}});
    ASSERT_GE(end, 0);
    const int home = IndexOf(lines, {{"kind", "scene"}, {"name", "ARENA"}, {"type", "main"}}, end);
    const int landed = IndexOf(lines, {{"kind", "rewards_landed"}}, end);
    const int next = IndexOf(lines, {{"kind", "match_end"}}, end + 1);
    EXPECT_GE(home, 0) << "the home screen after the match";
    ASSERT_GE(landed, 0) << "the visit's fly-in ended";
    EXPECT_GE(lines[landed]["rewards"].get<int>(), 0);
    EXPECT_GT(next, landed) << "the next match is played from that visit";
}

TEST_F(MatchRunTest, ReturningPlayerKeepsDeckBalancesAndTrophiesAndPlaysOn) {
    Play("match_end", "first");
    const Json kept = FirstPlayer(Play("player", "second"));
    ASSERT_FALSE(kept.is_null());

    // Another session: the same holdings at its login, and a second match on the same deck.
    const auto third = Play("match_end", "third");
    ExpectNoErrorLines(third);
    const Json again = FirstPlayer(third);
    ASSERT_FALSE(again.is_null());
    for (const char* field : {"gold", "trophies", "level", "deck"})
        EXPECT_EQ(again[field], kept[field]) << field;
    EXPECT_GE(IndexOf(third, {{"kind", "match_end"}}), 0);
    const Json later = FirstPlayer(Play("player", "fourth"));
    EXPECT_GT(later["gold"].get<int>(), kept["gold"].get<int>()) << "the second match paid too";
}

TEST_F(MatchRunTest, MatchServerKilledMidMatchTellsThePlayerAndTheGameGoesBackToTheLobby) {
    const auto trace = runs.Trace("killed");
    GameProcess game(runs.Args("match_end", "killed"), runs.Out());
    // Killed once the online battle has begun: a new player's tutorial missions come first and
    // their shots never reach the match server.
    ASSERT_TRUE(NimbrelE2E::WaitUntil(
        [&] {
            const auto lines = ReadTrace(trace);
            const int battle = IndexOf(lines, {{"kind", "scene"}, {"name", "BATTLE"}, {"type", "main"}});
            return battle >= 0 && IndexOf(lines, {{"kind", "command"}, {"cmd", "FIRE"}}, battle) >= 0;
        },
        200s))
        << runs.Errors();
    peers.KillMatchServer();
    ASSERT_TRUE(NimbrelE2E::WaitUntil(
        [&] {
            return !Matching(ReadTrace(trace), {{"kind", "message"}, {"message", "DISCONNECTED"}}).empty();
        },
        60s))
        << runs.Errors();
    // Back: the game leaves the battle for the fleet lobby, and plays once the server is back.
    ASSERT_EQ(peers.StartMatchServer(), "");
    EXPECT_EQ(game.Wait(300s), 0) << runs.Errors();
    const auto lines = ReadTrace(trace);
    const int told = IndexOf(lines, {{"kind", "message"}, {"message", "DISCONNECTED"}});
    const int lobby = IndexOf(lines, {{"kind", "scene"}, {"name", "FLEET"}}, told);
    const int battle = IndexOf(lines, {{"kind", "scene"}, {"name", "BATTLE"}}, lobby);
    const int end = IndexOf(lines, {{"kind", "match_end"}}, battle);
    EXPECT_GE(told, 0);
    EXPECT_GT(lobby, told);
    EXPECT_GT(battle, lobby);
    EXPECT_GT(end, battle);
}

TEST_F(MatchRunTest, BackendStoppedDuringTheLoginShowsTheLoginErrorAndTheRetrySucceedsOnceItIsBack) {
    // The login road's second step hangs, so the backend can be stopped while the login is under way.
    ASSERT_TRUE(peers.SetFault({{"Operation", "GetTitleNews"}, {"Fault", "delay"}, {"DelayMs", 4000}}));
    const auto trace = runs.Trace("login");
    GameProcess game(runs.Args("player", "login"), runs.Out());
    ASSERT_TRUE(NimbrelE2E::WaitUntil(
        [&] {
            return !Matching(ReadTrace(trace),
                             {{"kind", "backend"}, {"op", "LoginWithAndroidDeviceID"}, {"ok", true}})
                        .empty();
        },
        60s))
        << runs.Errors();
    peers.StopBackend();
    ASSERT_TRUE(NimbrelE2E::WaitUntil(
        [&] {
            return !Matching(ReadTrace(trace), {{"kind", "message"}, {"message", "LOGIN_ERROR"}}).empty();
        },
        60s))
        << runs.Errors();
    EXPECT_TRUE(Matching(ReadTrace(trace), {{"kind", "player"}}).empty()) << "no login succeeded yet";
    ASSERT_EQ(peers.StartBackend(), "");
    EXPECT_EQ(game.Wait(120s), 0) << runs.Errors();
    const auto lines = ReadTrace(trace);
    const int told = IndexOf(lines, {{"kind", "message"}, {"message", "LOGIN_ERROR"}});
    EXPECT_GT(IndexOf(lines, {{"kind", "input"}}, told), told) << "the player answered the message";
    EXPECT_GT(IndexOf(lines, {{"kind", "backend"}, {"op", "LoginWithAndroidDeviceID"}, {"ok", true}}, told),
              told);
    EXPECT_GT(IndexOf(lines, {{"kind", "player"}}, told), told);
}

} // namespace
