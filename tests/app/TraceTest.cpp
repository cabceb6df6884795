#include "app/Trace.h"
#include "app/GameObserver.h"
#include "match/Server.h"
#include "shell/analytics/EventBroadcaster.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

using Nimbrel::App::Trace;
using Nimbrel::App::TraceEvent;
using Json = nlohmann::json;

namespace {

std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto parsed = Json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << line;
        out.push_back(parsed);
    }
    return out;
}

TEST(TraceTest, WritesOneJsonObjectPerLineOfEachKind) {
    std::ostringstream out;
    double now = 1.5;
    Trace trace(out, true, [&] { return now; });
    trace.Scene("INTRO", "main");
    trace.Message("feedback_error", "LOGIN_ERROR");
    trace.Analytics("view_hub_screen", {{"b", "2"}, {"a", "1"}});
    trace.Command("TURN");
    trace.Backend("LoginWithAndroidDeviceID", false);
    trace.MatchEnd(1, 0);
    trace.Error("broken \xff byte");

    auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], Json::parse(R"({"t":1.5,"kind":"scene","name":"INTRO","type":"main"})"));
    EXPECT_EQ(lines[1],
              Json::parse(R"({"t":1.5,"kind":"message","title":"feedback_error","message":"LOGIN_ERROR"})"));
    EXPECT_EQ(
        lines[2],
        Json::parse(R"({"t":1.5,"kind":"analytics","name":"view_hub_screen","params":{"b":"2","a":"1"}})"));
    EXPECT_EQ(lines[3], Json::parse(R"({"t":1.5,"kind":"command","cmd":"TURN"})"));
    EXPECT_EQ(lines[4],
              Json::parse(R"({"t":1.5,"kind":"backend","op":"LoginWithAndroidDeviceID","ok":false})"));
    EXPECT_EQ(lines[5], Json::parse(R"({"t":1.5,"kind":"match_end","winner":1,"local":0})"));
    EXPECT_EQ(lines[6]["kind"], "error");
    // Parameters keep the order they were broadcast in.
    EXPECT_NE(out.str().find(R"("params":{"b":"2","a":"1"})"), std::string::npos);
}

TEST(TraceTest, ReadableAccountStampsEachLine) {
    std::ostringstream out;
    Trace trace(out, false, [] { return 12.25; });
    trace.Scene("ARENA", "main");
    trace.Backend("GetUserInventory", true);
    trace.MatchEnd(0, 0);
    EXPECT_EQ(out.str(), "[   12.25] scene ARENA (main)\n"
                         "[   12.25] backend GetUserInventory ok\n"
                         "[   12.25] match end: won (winner 0, local 0)\n");
}

TEST(TraceTest, UntilMatchesAKindOrAKindAndName) {
    struct Case {
        TraceEvent Event;
        std::string Until;
        bool Matches;
    };
    const Case cases[] = {
        {{"match_end", ""}, "match_end", true},      {{"scene", "ARENA"}, "scene", true},
        {{"scene", "ARENA"}, "scene:ARENA", true},   {{"scene", "INTRO"}, "scene:ARENA", false},
        {{"command", "TURN"}, "command:TURN", true}, {{"command", "TURN"}, "match_end", false},
        {{"scene", "ARENA"}, "scene:", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Until + " / " + c.Event.Kind + ":" + c.Event.Name);
        EXPECT_EQ(Trace::Matches(c.Event, c.Until), c.Matches);
    }
}

class GameObserverTest : public EngineFixture {
protected:
    std::ostringstream out;
    Trace trace{out, true, [this] { return rt().time().unscaledTime; }};
    Nimbrel::App::GameObserver observer{trace};
};

TEST_F(GameObserverTest, RecordsBroadcastsAndCommandsAsTheyHappen) {
    auto handler = EventBroadcaster::Subscribe("game_match_start", [](const std::string&, auto* params) {
        params->push_back({"added", "by handler"});
    });
    EventBroadcaster::Broadcast("game_match_start", {{"mode", "bot"}});
    EventBroadcaster::Broadcast("server_disconnect");
    NimbrelServer::Server::OnCommandRun.Emit(NimbrelServer::Command{"FIRE", "{}"});

    auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    // What the handlers added is there: the trace sees the broadcast after them.
    EXPECT_EQ(lines[0]["params"], Json::parse(R"({"mode":"bot","added":"by handler"})"));
    EXPECT_EQ(lines[1]["name"], "server_disconnect");
    EXPECT_EQ(lines[1]["params"], Json::object());
    EXPECT_EQ(lines[2]["cmd"], "FIRE");
}

TEST_F(GameObserverTest, MatchEndNamesTheLocalPlayersPositionAndAMissionsEndIsNoMatchEnd) {
    using namespace NimbrelServer::CommandData::Incoming;
    MatchInfo info{"me", {{"BOT", "Captain Gale"}, {"me", "Guest"}}};
    NimbrelServer::Server::OnEndGame.Emit(EndGameRewards{1, {}, info});
    // A tutorial mission is not the online match that --until match_end waits for.
    NimbrelServer::Server::OnMissionEndGame.Emit(EndGameRewards{1, {}, info});
    // An end without players: the last match information says who we are.
    NimbrelServer::Server::OnMatchInfo.Emit(info);
    NimbrelServer::Server::OnEndGame.Emit(EndGameRewards{0, {}, {}});

    auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Json::parse(R"({"t":0.0,"kind":"match_end","winner":1,"local":1})"));
    EXPECT_EQ(lines[1], Json::parse(R"({"t":0.0,"kind":"mission_end","winner":1})"));
    EXPECT_EQ(lines[2], Json::parse(R"({"t":0.0,"kind":"match_end","winner":0,"local":1})"));
}

TEST_F(GameObserverTest, StopsListeningWhenDestroyed) {
    {
        std::ostringstream other;
        Trace second(other, true, [] { return 0.0; });
        Nimbrel::App::GameObserver gone(second);
    }
    EventBroadcaster::Broadcast("after");
    EXPECT_EQ(Lines(out.str()).size(), 1u);
}

} // namespace
