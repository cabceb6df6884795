#include "tests/e2e/GameRuns.h"
#include "tests/e2e/Peers.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using NimbrelE2E::GameProcess;
using NimbrelE2E::IndexOf;
using NimbrelE2E::Matching;
using NimbrelE2E::ReadTrace;
using Json = nlohmann::json;

namespace {

// Where a misbehaving match server leaves the game.
enum class Road {
    MatchGoesOn,    // the fault is shrugged off and the match is played to its end
    BackToTheLobby, // the player is told the connection is lost, and plays again from the lobby
    PastTheEnd,     // the match ends as usual and the game goes back to the lobby to play again
};

struct FaultCase {
    const char* Fault;
    Road Way;
    // Commands run one after the other only because of the fault, so the trace shows it arrived.
    std::vector<std::string> Arrived;
    // How the error lines that the fault causes begin: each is seen, and no other error line.
    std::vector<std::string> Errors;
    // A turn the player is told is not theirs lasts until the server's timer passes it.
    const char* TurnSeconds = "30";
};

std::ostream& operator<<(std::ostream& out, const FaultCase& c) {
    return out << c.Fault;
}

const FaultCase kCases[] = {
    // Commands that cannot be read are skipped; the queue goes on.
    {"bad-json",
     Road::MatchGoesOn,
     {"FIRE", "TURN", "FIRE"},
     {"Skipped FIRE, its data", "Skipped TURN, its data"}},
    // Names are exact: unknown ones, a lower-case "fire" among them, run nothing.
    {"unknown-cmd", Road::MatchGoesOn, {"REWIND", "fire", "", "FIRE"}, {}},
    {"wrong-types",
     Road::MatchGoesOn,
     {"FIRE", "TURN", "END_GAME_REWARDS", "FIRE"},
     {"Dropped a game_command whose cmd or cmdData is not text", "Skipped FIRE, its data",
      "Skipped TURN, its data", "Skipped END_GAME_REWARDS, its data"}},
    // A message without its argument ends the connection.
    {"empty-command", Road::BackToTheLobby, {}, {}},
    // Before the match data: nothing is on the boards yet to show the shot or the turn on.
    {"fire-before-data", Road::MatchGoesOn, {"FIRE", "GAME_DATA"}, {}},
    {"turn-before-data", Road::MatchGoesOn, {"TURN", "GAME_DATA"}, {}},
    // Told it may move during the rival's turn: the move (a shot or a skill) is refused and the
    // rival moves on.
    {"turn-wrong-player", Road::MatchGoesOn, {"TURN", "TURN", "ERROR"}, {}},
    // Told its own turn is the rival's: the server's turn timer passes the turn on.
    {"turn-for-rival", Road::MatchGoesOn, {"TURN", "TURN"}, {}, "4"},
    {"repeat-fire", Road::MatchGoesOn, {"FIRE", "FIRE"}, {}},
    {"repeat-turn", Road::MatchGoesOn, {"TURN", "TURN"}, {}},
    // What follows the end (a shot, a turn, the end again) is dropped: nothing of it runs.
    {"after-end", Road::PastTheEnd, {}, {}},
    {"close-mid-presentation", Road::BackToTheLobby, {}, {}},
};

// The names of the commands the battle ran, in order.
std::vector<std::string> Commands(const std::vector<Json>& lines) {
    std::vector<std::string> names;
    for (const auto& line : Matching(lines, {{"kind", "command"}}))
        names.push_back(line.value("cmd", ""));
    return names;
}

bool HasRun(const std::vector<std::string>& all, const std::vector<std::string>& run) {
    return !run.empty() && std::search(all.begin(), all.end(), run.begin(), run.end()) != all.end();
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : " ") + (name.empty() ? std::string("\"\"") : name);
    return text;
}

// A whole run of the game against a match server that misbehaves once, in its first match, as the
// case says.
class MatchFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override { ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors(); }

    static NimbrelE2E::MatchServerOptions Options() {
        NimbrelE2E::MatchServerOptions options;
        options.TurnSeconds = GetParam().TurnSeconds;
        options.ExtraArguments = {"--test-faults", "--fault", GetParam().Fault};
        return options;
    }
    std::filesystem::path Trace() const { return runs.Trace("run"); }
    std::filesystem::path Out() const { return runs.Out(); }
    std::string GameErrors() const { return NimbrelE2E::ReadAll(Out().string() + ".err"); }
    std::string Errors() const { return runs.Errors(); }
    std::vector<std::string> Args(const std::string& until) const {
        // The driver's session plays on to a second match only when it has one to play.
        return runs.Args(until, "run",
                         until.empty() ? std::vector<std::string>{"--matches", "2"}
                                       : std::vector<std::string>{});
    }
    bool TraceHas(const Json& wanted, int from = 0) const {
        return IndexOf(ReadTrace(Trace()), wanted, from) >= 0;
    }

    TempFolder folder;
    NimbrelE2E::Peers peers{folder / "peers", Options()};
    NimbrelE2E::GameRuns runs{peers, folder.path()};
};

TEST_P(MatchFaultTest, TheGameKeepsToItsRoad) {
    const FaultCase& c = GetParam();
    std::optional<int> exit;
    {
        GameProcess game(Args(c.Way == Road::PastTheEnd ? "" : "match_end"), Out());
        if (c.Way == Road::PastTheEnd) {
            // The driver's session goes on to a second match: the run is stopped once the game is
            // back in a battle.
            ASSERT_TRUE(NimbrelE2E::WaitUntil(
                [&] {
                    const auto lines = ReadTrace(Trace());
                    const int end = IndexOf(lines, {{"kind", "match_end"}});
                    const int lobby = IndexOf(lines, {{"kind", "scene"}, {"name", "FLEET"}}, end);
                    return end >= 0 && lobby >= 0 &&
                           IndexOf(lines, {{"kind", "scene"}, {"name", "BATTLE"}}, lobby) >= 0;
                },
                240s))
                << Errors();
            game.Signal(SIGTERM);
        }
        exit = game.Wait(280s);
    }
    EXPECT_EQ(exit, 0) << Errors();
    const std::string stderrText = GameErrors();
    for (const char* crash : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(stderrText.find(crash), std::string::npos) << crash << "\n" << stderrText;
    EXPECT_NE(peers.matchErrors().find("test fault " + std::string(c.Fault) + " delivered"),
              std::string::npos)
        << "the fault was made: " << peers.matchErrors();

    const auto lines = ReadTrace(Trace());
    std::vector<bool> seen(c.Errors.size(), false);
    for (const auto& line : Matching(lines, {{"kind", "error"}})) {
        const std::string text = line.value("text", "");
        bool expected = false;
        for (std::size_t i = 0; i < c.Errors.size(); ++i)
            if (text.starts_with(c.Errors[i]))
                expected = seen[i] = true;
        EXPECT_TRUE(expected) << "unexpected error line: " << line;
    }
    for (std::size_t i = 0; i < c.Errors.size(); ++i)
        EXPECT_TRUE(seen[i]) << "no error line \"" << c.Errors[i] << "...\"";
    const int battle = IndexOf(lines, {{"kind", "scene"}, {"name", "BATTLE"}, {"type", "main"}});
    ASSERT_GE(battle, 0) << Errors();
    if (!c.Arrived.empty()) {
        // The online battle's commands only: a new player's tutorial missions run their own before it.
        const std::vector<nlohmann::json> online(lines.begin() + battle, lines.end());
        EXPECT_TRUE(HasRun(Commands(online), c.Arrived))
            << "the battle ran " << Joined(c.Arrived) << " in a row; it ran: " << Joined(Commands(online));
    }

    const int told = IndexOf(lines, {{"kind", "message"}, {"message", "DISCONNECTED"}});
    const int end = IndexOf(lines, {{"kind", "match_end"}});
    switch (c.Way) {
    case Road::MatchGoesOn:
        EXPECT_LT(told, 0) << "the connection was kept";
        EXPECT_GT(end, battle) << "the match was played to its end";
        EXPECT_LT(IndexOf(lines, {{"kind", "scene"}, {"name", "FLEET"}}, battle), 0) << "nor left before it";
        break;
    case Road::BackToTheLobby: {
        ASSERT_GT(told, battle) << "the player was told the connection is lost";
        const int lobby = IndexOf(lines, {{"kind", "scene"}, {"name", "FLEET"}}, told);
        const int again = IndexOf(lines, {{"kind", "scene"}, {"name", "BATTLE"}}, lobby);
        EXPECT_GT(lobby, told);
        EXPECT_GT(again, lobby);
        EXPECT_GT(IndexOf(lines, {{"kind", "command"}, {"cmd", "END_GAME_REWARDS"}}), again)
            << "the lost match did not end as a played one";
        EXPECT_GT(end, again) << "a match was played once back in the lobby";
        break;
    }
    case Road::PastTheEnd: {
        EXPECT_LT(told, 0) << "closing after the match shows nothing";
        ASSERT_GT(end, battle);
        const int rewards = IndexOf(lines, {{"kind", "command"}, {"cmd", "END_GAME_REWARDS"}});
        const int results = IndexOf(lines, {{"kind", "scene"}, {"name", "RESULTS"}}, rewards);
        const int lobby = IndexOf(lines, {{"kind", "scene"}, {"name", "FLEET"}}, rewards);
        EXPECT_GT(results, rewards);
        EXPECT_GT(lobby, results);
        std::vector<std::string> late;
        for (const auto& name :
             Commands({lines.begin() + rewards + 1, lines.begin() + std::max(lobby, rewards + 1)}))
            if (name != "DISCONNECT") // the closed connection still reaches the game
                late.push_back(name);
        EXPECT_TRUE(late.empty()) << "ran after the end: " << Joined(late);
        // The tutorial missions before it show their own results.
        int shown = 0;
        for (std::size_t i = static_cast<std::size_t>(battle); i < lines.size(); ++i)
            shown += lines[i].value("kind", "") == "scene" && lines[i].value("name", "") == "RESULTS";
        EXPECT_EQ(shown, 1) << "one match, one results screen";
        break;
    }
    }
}

// --until match_end counts matches, not ends: a server that repeats the end of the first still has
// the run play a second before it stops.
TEST(MatchEndCountTest, ARepeatedEndCountsOnceForTheMatchesOfARun) {
    TempFolder folder;
    NimbrelE2E::MatchServerOptions options;
    options.ExtraArguments = {"--test-faults", "--fault", "after-end"};
    NimbrelE2E::Peers peers{folder / "peers", options};
    ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors();
    NimbrelE2E::GameRuns runs{peers, folder.path()};
    const auto lines = runs.Play("match_end", "two", {"--matches", "2"});
    NimbrelE2E::ExpectNoErrorLines(lines);
    EXPECT_NE(peers.matchErrors().find("test fault after-end delivered"), std::string::npos)
        << peers.matchErrors();
    const int first = IndexOf(lines, {{"kind", "match_end"}});
    const int lobby = IndexOf(lines, {{"kind", "scene"}, {"name", "FLEET"}}, first);
    const int battle = IndexOf(lines, {{"kind", "scene"}, {"name", "BATTLE"}}, lobby);
    const int second = IndexOf(lines, {{"kind", "match_end"}}, first + 1);
    ASSERT_GE(first, 0) << runs.Errors();
    EXPECT_GT(lobby, first);
    EXPECT_GT(battle, lobby);
    EXPECT_GT(second, battle) << "the second end is the second match's";
    EXPECT_EQ(Matching(lines, {{"kind", "match_end"}}).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Faults, MatchFaultTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                             std::string name;
                             for (const char* p = param.param.Fault; *p; ++p)
                                 if (*p != '-')
                                     name += *p;
                             return name;
                         });

} // namespace
