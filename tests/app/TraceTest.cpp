/*
 * Checks the trace writer in both output forms, and the observer that turns broadcasts, server
 * signals and record changes into trace lines. The first tests call Trace directly with a fixed
 * clock. The fixture tests raise events or call Frame, then read what landed in the stream that
 * trace and observer share. JSON output is parsed back line by line, while the readable form is
 * compared as raw text.
 */
#include "app/Trace.h"
#include "app/GameObserver.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "data/PlayerInfo.h"
#include "data/UserDeck.h"
#include "data/UserInventory.h"
#include "match/Server.h"
#include "platform/backend/BackendSettings.h"
#include "shell/analytics/EventBroadcaster.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using Nimbrel::App::Trace;
using Nimbrel::App::TraceEvent;
using Json = nlohmann::json;

namespace {

// Parses each line of a JSON trace into one value. A line that does not parse fails the test but
// is still added, so the indexes keep matching the lines of the text. Empty text gives an empty
// list.
std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The false turns off exceptions: a malformed line comes back as a discarded value, which
        // the next check reports together with the line itself.
        auto parsed = Json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << line;
        out.push_back(parsed);
    }
    return out;
}

TEST(TraceTest, WritesOneJsonObjectPerLineOfEachKind) {
    std::ostringstream out;
    // 1.5 is exact in binary, so the time read back from the text equals the expected literal
    // without a tolerance.
    double now = 1.5;
    Trace trace(out, true, [&] { return now; });
    trace.Scene("INTRO", "main");
    trace.Message("feedback_error", "LOGIN_ERROR");
    trace.Analytics("view_hub_screen", {{"b", "2"}, {"a", "1"}});
    trace.Command("TURN");
    trace.Backend("LoginWithAndroidDeviceID", false);
    trace.MatchEnd(1, 0);
    // The byte 0xff never occurs in valid UTF-8, and nlohmann's dump throws on such text by
    // default, yet the line has to come out as parseable JSON. The space after it matters: a hex
    // escape takes every hex digit that follows, so a "b" directly behind it would be swallowed.
    trace.Error("broken \xff byte");

    auto lines = Lines(out.str());
    // An assertion rather than an expectation, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(lines.size(), 7u);
    // Json compares objects without regard to key order, so these checks cover names and values
    // only. The order of the parameters needs the search in the raw text at the end.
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
    // The time is right-aligned to eight columns with two decimals: 12.25 takes five, so three
    // spaces come before it. The match reads "won" here because winner and local are both 0.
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
    // Without a colon the text is compared with the kind alone. With a colon the name has to match
    // too, so "scene:" asks for an empty name and is no wildcard: it does not match the scene
    // ARENA.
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
    // The order of these three members matters: the trace is built on the stream and the observer
    // on the trace. Destruction runs in reverse, so the observer goes while the other two still
    // exist.
    std::ostringstream out;
    // The clock is read from the runtime rather than fixed. In tests that run no frames it stays
    // at 0.0, which is the "t" they expect.
    Trace trace{out, true, [this] { return rt().time().unscaledTime; }};
    Nimbrel::App::GameObserver observer{trace};
};

TEST_F(GameObserverTest, RecordsBroadcastsAndCommandsAsTheyHappen) {
    // The observer exists before this handler subscribes, and still its line holds the pair added
    // here. The handler gets a pointer to the parameter list, so it changes the broadcast itself.
    auto handler = EventBroadcaster::Subscribe("game_match_start", [](const std::string&, auto* params) {
        params->push_back({"added", "by handler"});
    });
    EventBroadcaster::Broadcast("game_match_start", {{"mode", "bot"}});
    // A broadcast without parameters must still give "params" as an empty object, not null or a
    // missing field.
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
    // The local position is the index of our own id in the player list: "me" stands second, behind
    // "BOT", so local is 1.
    MatchInfo info{"me", {{"BOT", "Captain Gale"}, {"me", "Guest"}}};
    NimbrelServer::Server::OnEndGame.Emit(EndGameRewards{1, {}, info});
    // A tutorial mission is not the online match that --until match_end waits for.
    NimbrelServer::Server::OnMissionEndGame.Emit(EndGameRewards{1, {}, info});
    // An end without players: the last match information says who we are.
    NimbrelServer::Server::OnMatchInfo.Emit(info);
    // This end carries no players, so local 1 can only come from the information emitted just
    // before. With winner 0 the two now differ.
    NimbrelServer::Server::OnEndGame.Emit(EndGameRewards{0, {}, {}});

    auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Json::parse(R"({"t":0.0,"kind":"match_end","winner":1,"local":1})"));
    EXPECT_EQ(lines[1], Json::parse(R"({"t":0.0,"kind":"mission_end","winner":1})"));
    EXPECT_EQ(lines[2], Json::parse(R"({"t":0.0,"kind":"match_end","winner":0,"local":1})"));
}

// Frame compares the current holdings with those last written and adds a player line only on a
// difference. The records are changed directly here, with no server behind them.
TEST_F(GameObserverTest, ThePlayerLineFollowsEveryChangeOfTheHoldingsFromTheLoginOn) {
    auto assets = Nimbrel::Content::MakePlayerDataAssets();
    Nimbrel::Content::RegisterPlayerDataAssets(rt(), assets, {});
    auto& player = *assets.playerInfo;
    player.SetCurrency("GO", 500, true);
    observer.Frame();
    EXPECT_TRUE(out.str().empty()) << "nothing before the login has filled the records";

    // This broadcast marks the login as done. From here on the first line is due even though
    // nothing changes afterwards, and the gold set earlier appears in it.
    EventBroadcaster::Broadcast("app_initialize", {{"subtype", "playfab_auth"}});
    struct Change {
        const char* what;
        std::function<void()> make; // null: nothing changes, and no line comes
    };
    const Change changes[] = {
        {"a frame without a change", nullptr},
        {"a purchase", [&] { player.SubtractCurrency("GE", 10, false); }},
        {"trophies", [&] { player.AddMedal(12, false); }},
        {"an item granted",
         [&] {
             Nimbrel::ItemInstance hull;
             hull.ItemId = "hull-a";
             hull.ItemInstanceId = "I1";
             assets.userInventory->itemInstances.push_back(hull);
         }},
        {"an item upgraded",
         [&] {
             // The item is changed in place and the list stays at one entry, so comparing the
             // number of items would miss this change.
             assets.userInventory->itemInstances.back().CustomData = {{{"level", "2"}}};
         }},
        {"a balloon equipped",
         [&] {
             // Only the balloon id is set on this entry, which is why the deck in the last line
             // holds one empty string.
             assets.userDeck->deck.nimbs.push_back({});
             assets.userDeck->deck.nimbs.back().balloonInstanceId = "B1";
         }},
    };
    auto playerLines = [&] {
        std::vector<Json> found;
        for (auto& line : Lines(out.str()))
            if (line["kind"] == "player")
                found.push_back(line);
        return found;
    };
    // Counts the lines due so far: one for the login and one for each of the five rows that change
    // something, which makes six after the last row.
    std::size_t expected = 1; // the login's
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        if (change.make) {
            change.make();
            ++expected;
        }
        // Two frames per row: the first has to write the line if something changed, and the second
        // must not write it again.
        observer.Frame();
        observer.Frame();
        ASSERT_EQ(playerLines().size(), expected);
    }
    const auto last = playerLines().back();
    EXPECT_EQ(last["gold"], 500);
    // The gems were never set, so taking 10 from nothing gives -10: the balance is not held at
    // zero.
    EXPECT_EQ(last["gems"], -10);
    EXPECT_EQ(last["trophies"], 12);
    EXPECT_EQ(last["items"], 1);
    EXPECT_EQ(last["deck"], Json::parse(R"([""])"));
}

TEST_F(GameObserverTest, TheFleetTheServerDealsIsTracedAndABrokenOneIsAnEmptyFleet) {
    // Of the three entries two survive. The null balloon of the second becomes an empty id with
    // level 0, although the payload names no balloon level for it, and the plain string "junk" is
    // dropped without spoiling the rest.
    NimbrelServer::Server::OnCommandRun.Emit(NimbrelServer::Command{
        "NIMBS",
        R"({"playerId":0,"nimbs":[{"hullId":"hull-a","hullLevel":2,"balloonId":"skill-b","balloonLevel":1},
                    {"hullId":"hull-c","hullLevel":1,"balloonId":null},"junk"]})"});
    NimbrelServer::Server::OnCommandRun.Emit(NimbrelServer::Command{"NIMBS", "not json"});
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["cmd"], "NIMBS");
    EXPECT_EQ(lines[0]["fleet"],
              Json::parse(R"([{"hull":"hull-a","hullLevel":2,"balloon":"skill-b","balloonLevel":1},
                                                 {"hull":"hull-c","hullLevel":1,"balloon":"","balloonLevel":0}])"));
    // The unreadable payload still gives its command line, with an empty fleet instead of a
    // missing field.
    EXPECT_EQ(lines[1]["fleet"], Json::array());
}

TEST_F(GameObserverTest, StopsListeningWhenDestroyed) {
    {
        // The inner block ends the second observer, its trace and its stream before the broadcast.
        // A subscription left behind would then write into destroyed objects. The fixture's own
        // observer is still listening and accounts for the one line.
        std::ostringstream other;
        Trace second(other, true, [] { return 0.0; });
        Nimbrel::App::GameObserver gone(second);
    }
    EventBroadcaster::Broadcast("after");
    EXPECT_EQ(Lines(out.str()).size(), 1u);
}

} // namespace
