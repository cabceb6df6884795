/*
 * Checks the analytics events that BattleStatistics and MatchMakingStatistics broadcast. The
 * fixture subscribes to seven event names and records each broadcast in sent, in order of arrival.
 * The components are driven either by direct method calls or through the static signals of Server,
 * which every living component of that kind hears. Parameters is an ordered sequence of pairs, so
 * the comparisons cover the order of the keys as well as their values.
 */
#include "battle/fleet/MatchMakingStatistics.h"
#include "battle/scene/BattleStatistics.h"
#include "engine/GameObject.h"
#include "match/Server.h"
#include "shell/analytics/EventBroadcaster.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Nimbrel::Scene;
using namespace NimbrelServer::CommandData::Incoming;
using NimbrelServer::Server;
using Parameters = EventBroadcaster::Parameters;

namespace {

struct Sent {
    std::string Name;
    Parameters Params;
};

class MatchAnalyticsTest : public EngineFixture {
protected:
    MatchAnalyticsTest() {
        // An event broadcast under a name outside this list would not be recorded, so a new event
        // needs its name added here before a test can see it.
        for (const char* name : {"game_match_start", "game_match_turn", "game_match_end", "on_connect",
                                 "find_match", "join_room", "match_info"})
            subscriptions.push_back(
                EventBroadcaster::Subscribe(name, [this](const std::string& n, Parameters* p) {
                    // The parameters may be null, and they are copied rather than kept by pointer,
                    // so an entry stays readable after the broadcast has ended.
                    sent.push_back({n, p ? *p : Parameters{}});
                }));
    }
    // Each call adds another component and the earlier ones stay in the scene. Tests that loop
    // over cases therefore call the returned component directly; a Server signal would be answered
    // by all of them and add extra entries to sent.
    BattleStatistics& Battle() { return Make("Battle").AddComponent<BattleStatistics>(); }
    // The order of the two players matters: the first is reported as the initiating side and is
    // number 0 for winnerId. The profile decides which of them is the local player.
    static MatchInfo Match(std::string first, std::string second, std::string profile) {
        return {profile, {{first, "A"}, {second, "B"}}};
    }
    static std::string Value(const Parameters& params, const std::string& key) {
        for (const auto& [k, v] : params)
            if (k == key)
                return v;
        // A distinct marker, so that an absent key cannot pass for one whose value is empty.
        return "<missing>";
    }
    static std::vector<std::string> Keys(const Parameters& params) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : params)
            keys.push_back(k);
        return keys;
    }

    std::vector<Sent> sent;
    // Declared after sent and so destroyed before it, since the callbacks behind these connections
    // append to that vector.
    std::vector<Engine::Connection> subscriptions;
};

TEST_F(MatchAnalyticsTest, MatchStartNamesBothSidesAndCountsBots) {
    struct Case {
        std::string First, Second;
        std::string Initiating, Challenger, SinglePlayer, BotCount, MatchId;
    };
    // A bot is recognised by the id BOT on either side, and it is still named as the initiating
    // player when it comes first. The match id joins both ids in the same order.
    const Case cases[] = {
        {"p1", "BOT", "p1", "BOT", "True", "1", "p1_VS_BOT"},
        {"BOT", "p2", "BOT", "p2", "True", "1", "BOT_VS_p2"},
        {"p1", "p2", "p1", "p2", "False", "0", "p1_VS_p2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.First + " vs " + c.Second);
        sent.clear();
        auto& stats = Battle();
        stats.OnMatchStart(Match(c.First, c.Second, "p1"));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Name, "game_match_start");
        EXPECT_EQ(sent[0].Params, (Parameters{{"initiating_id", c.Initiating},
                                              {"challenger_ids", c.Challenger},
                                              {"single_player", c.SinglePlayer},
                                              {"type", "null"},
                                              {"player_count", "2"},
                                              {"game_team_id", "null"},
                                              {"bot_count", c.BotCount},
                                              {"match_id", c.MatchId},
                                              {"team_member_ids", "null"}}));
    }
}

TEST_F(MatchAnalyticsTest, TurnsCountRoundsOfTwo) {
    Battle();
    Server::OnMatchInfo.Emit(Match("p1", "BOT", "p1")); // through the server's events, as in a match
    // The round is (turn + 1) / 2 in whole numbers: turn 3 gives 4 / 2 = 2, turn 4 gives 5 / 2 = 2
    // and turn 5 gives 3.
    const std::pair<int, int> expected[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
    for (auto [turn, round] : expected) {
        SCOPED_TRACE(turn);
        // Each signal carries the same default Turn, so the rising number has to come from the
        // component's own count.
        Server::OnTurn.Emit(Turn{});
        const auto& event = sent.back();
        EXPECT_EQ(event.Name, "game_match_turn");
        // The nine parameters of the match start are repeated and two are added: index 8 is the
        // last of the old ones, 9 and 10 are the counters.
        ASSERT_EQ(event.Params.size(), 11u);
        EXPECT_EQ(event.Params[8], (std::pair<std::string, std::string>{"team_member_ids", "null"}));
        EXPECT_EQ(event.Params[9],
                  (std::pair<std::string, std::string>{"turn_number", std::to_string(turn)}));
        EXPECT_EQ(event.Params[10],
                  (std::pair<std::string, std::string>{"round_number", std::to_string(round)}));
    }
}

TEST_F(MatchAnalyticsTest, MatchEndNamesWinnerAndLoser) {
    struct Case {
        int WinnerId;
        std::string Winner, Loser;
    };
    // winnerId is a position in the match's player list, so 1 makes p2 the winner and p1 the
    // loser. The 7 matches neither player; the event is still sent and names p2 as the loser.
    const Case cases[] = {{1, "p2", "p1"}, {0, "p1", "p2"}, {7, "", "p2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WinnerId);
        sent.clear();
        // Cleared for each case so that the LOCAL PLAYER line checked below comes from this match.
        log.Clear();
        auto& stats = Battle();
        stats.OnMatchStart(Match("p1", "p2", "p2"));
        // Three turns give turn_number 3 and round_number (3 + 1) / 2 = 2 in the end event.
        stats.OnTurn({});
        stats.OnTurn({});
        stats.OnTurn({});
        EndGameRewards end;
        end.winnerId = c.WinnerId;
        stats.OnMatchEnd(end);
        const auto& event = sent.back();
        EXPECT_EQ(event.Name, "game_match_end");
        // The end event repeats the first eight start keys, leaves out team_member_ids and adds
        // six of its own.
        EXPECT_EQ(
            Keys(event.Params),
            (std::vector<std::string>{"initiating_id", "challenger_ids", "single_player", "type",
                                      "player_count", "game_team_id", "bot_count", "match_id", "winner_id",
                                      "loser_ids", "turn_number", "round_number", "context", "location"}));
        EXPECT_EQ(Value(event.Params, "winner_id"), c.Winner);
        EXPECT_EQ(Value(event.Params, "loser_ids"), c.Loser);
        EXPECT_EQ(Value(event.Params, "turn_number"), "3");
        EXPECT_EQ(Value(event.Params, "round_number"), "2");
        EXPECT_EQ(Value(event.Params, "context"), "match");
        EXPECT_EQ(Value(event.Params, "location"), "battle");
        EXPECT_TRUE(log.Contains("LOCAL PLAYER: p2"));
        EXPECT_EQ(stats.GetPlayerType("p2"), PlayerType::Local);
        EXPECT_EQ(stats.GetPlayerType("p1"), PlayerType::Rival);
    }
}

TEST_F(MatchAnalyticsTest, ReportsStopWithTheComponent) {
    auto& object = Make("Battle");
    object.AddComponent<BattleStatistics>();
    rt().Destroy(&object);
    // A frame is run so that the destruction is carried through before the signals fire. The
    // signals are static and outlive the component, so it must have disconnected by then.
    rt().RunFrames(1);
    Server::OnMatchInfo.Emit(Match("p1", "p2", "p1"));
    Server::OnTurn.Emit(Turn{});
    EXPECT_TRUE(sent.empty());
}

TEST_F(MatchAnalyticsTest, MatchmakingSteps) {
    auto& object = Make("Fleet");
    object.AddComponent<MatchMakingStatistics>();
    Server::OnConnect.Emit();
    Server::OnFindMatch.Emit(FindMatchInfo{12});
    Server::OnGameRoomJoined.Emit(std::string("room-7"));
    Server::OnMatchInfo.Emit(Match("p1", "p2", "p1"));
    struct Expected {
        std::string Name, Subtype, Value;
    };
    // The subtype is the event name with on_ in front, except for on_connect, which already has
    // it. Of the values, lobby is fixed, as the signal carries no data, while room-7 comes from
    // the signal.
    const Expected expected[] = {{"on_connect", "on_connect", "lobby"},
                                 {"find_match", "on_find_match", ""},
                                 {"join_room", "on_join_room", "room-7"},
                                 {"match_info", "on_match_info", ""}};
    // Only the matchmaking component exists here, so the match info signal yields match_info and
    // no game_match_start.
    ASSERT_EQ(sent.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(sent[i].Name, expected[i].Name);
        EXPECT_EQ(sent[i].Params, (Parameters{{"context", "matchmaking"},
                                              {"location", "fleet"},
                                              {"type", "random"},
                                              {"subtype", expected[i].Subtype},
                                              {"value", expected[i].Value},
                                              {"extra_data", ""}}));
    }
    rt().Destroy(&object);
    rt().RunFrames(1);
    Server::OnConnect.Emit();
    EXPECT_EQ(sent.size(), 4u);
}

} // namespace
