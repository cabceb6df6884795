#include "tests/e2e/Peers.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using NimbrelE2E::GameProcess;
using NimbrelE2E::IndexOf;
using NimbrelE2E::Matching;
using NimbrelE2E::ReadTrace;
using Json = nlohmann::json;

namespace {

// Where on the home road the game is killed: once the trace holds the marks in this order, and
// before it holds the end mark after them.
struct KillPoint {
    const char* Name;
    std::vector<std::string> Marks; // raw trace text, each searched for after the one before
    const char* EndMark;            // what would show the point had passed
    const char* Missing;            // non-empty: the road does not reach this point yet
};

const KillPoint kPoints[] = {
    // After a match the home screen plays the results' rewards into the top bar.
    {"DuringTheFlyIn",
     {R"("kind":"match_end")", R"("kind":"scene","name":"ARENA","type":"main")"},
     R"("kind":"rewards_landed")",
     ""},
    {"DuringAChestOpening",
     {R"("op":"ExecuteCloudScript")"},
     R"("kind":"chest_opened")",
     "the home screen's chest tutorial and the driver's chest errand (CHEST_DETAILS) are not on this "
     "road yet"},
};

void PrintTo(const KillPoint& point, std::ostream* out) {
    *out << point.Name;
}

// Where the marks all stand in order in the text, or npos.
std::size_t After(const std::string& text, const std::vector<std::string>& marks) {
    std::size_t at = 0;
    for (const auto& mark : marks) {
        at = text.find(mark, at);
        if (at == std::string::npos)
            return at;
        at += mark.size();
    }
    return at;
}

// The last total the game counted of a resource ("GO", "trophies"), -1 when none.
int LastTotal(const std::vector<Json>& lines, const std::string& name) {
    int total = -1;
    for (const auto& line : Matching(lines, {{"kind", "analytics"}, {"name", "game_resource_update"}}))
        if (line["params"]["name"] == name)
            total = std::stoi(line["params"]["new_total"].get<std::string>());
    return total;
}

class HomeKillTest : public ::testing::TestWithParam<KillPoint> {
protected:
    void SetUp() override { ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors(); }

    std::filesystem::path Trace(const std::string& name) const { return folder / (name + ".jsonl"); }
    std::filesystem::path Out() const { return folder / "out.txt"; }
    std::string Errors() const {
        return NimbrelE2E::ReadAll(Out().string() + ".err") + "\nbackend:\n" + peers.backendErrors();
    }
    std::vector<std::string> Args(const std::vector<std::string>& road, const std::string& name) const {
        std::vector<std::string> args{"--autoplay",         "--clock",    "fast",
                                      "--time-limit",       "240",        "--trace",
                                      Trace(name).string(), "--data-dir", (folder / "device").string()};
        args.insert(args.end(), road.begin(), road.end());
        for (const auto& a : peers.GameArgs())
            args.push_back(a);
        return args;
    }
    std::vector<Json> Play(const std::vector<std::string>& road, const std::string& name) {
        GameProcess game(Args(road, name), Out());
        EXPECT_EQ(game.Wait(300s), 0) << name << ": " << Errors();
        return ReadTrace(Trace(name));
    }
    // A run killed as soon as its trace reaches the point; false when it never did.
    bool KillAt(const KillPoint& point, const std::vector<std::string>& road, const std::string& name) {
        GameProcess game(Args(road, name), Out());
        const auto deadline = std::chrono::steady_clock::now() + 250s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (After(NimbrelE2E::ReadAll(Trace(name)), point.Marks) != std::string::npos) {
                game.Signal(SIGKILL);
                return game.Wait(10s) == -SIGKILL;
            }
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    static Json PlayerAfterLogin(const std::vector<Json>& lines) {
        auto found = Matching(lines, {{"kind", "player"}});
        return found.empty() ? Json() : found.front();
    }

    TempFolder folder;
    NimbrelE2E::Peers peers{folder / "peers"};
};

TEST_P(HomeKillTest, TheNextRunFindsEverythingOnceAndGrantsNothingTwice) {
    const KillPoint& point = GetParam();
    if (*point.Missing)
        GTEST_SKIP() << "not reachable: " << point.Missing;

    // A new player's first session: the missions, then a match, killed on its way home.
    ASSERT_TRUE(KillAt(point, {"--until", "match_end", "--matches", "2"}, "killed")) << Errors();
    const auto killed = ReadTrace(Trace("killed"));
    const std::string text = NimbrelE2E::ReadAll(Trace("killed"));
    const std::size_t at = After(text, point.Marks);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.find(point.EndMark, at), std::string::npos) << "killed before the point had passed";
    // What the match paid, as the game counted it when the results applied it.
    const int gold = LastTotal(killed, "GO");
    const int trophies = LastTotal(killed, "trophies");
    ASSERT_GT(gold, PlayerAfterLogin(killed)["gold"].get<int>()) << "the match paid gold";
    ASSERT_GE(trophies, 0);

    // The next run comes home and plays what the killed visit left of its fly-in.
    const auto home = Play({"--until", "rewards_landed"}, "home");
    const Json player = PlayerAfterLogin(home);
    ASSERT_FALSE(player.is_null()) << Errors();
    EXPECT_EQ(player["gold"], gold) << "the match's gold is kept, once";
    EXPECT_EQ(player["trophies"], trophies);
    EXPECT_EQ(player["deck"], PlayerAfterLogin(killed)["deck"]);
    EXPECT_TRUE(Matching(home, {{"kind", "scene"}, {"name", "MISSION"}}).empty()) << "the missions were kept";
    EXPECT_GE(IndexOf(home, {{"kind", "rewards_landed"}}), 0);
    // A replayed fly-in shows what is held; it counts nothing again.
    for (const char* resource : {"GO", "trophies"}) {
        const int shown = LastTotal(home, resource);
        if (shown >= 0) {
            EXPECT_EQ(shown, player[resource == std::string("GO") ? "gold" : "trophies"].get<int>())
                << resource;
        }
    }
    for (const auto& line : Matching(home, {{"kind", "error"}}))
        ADD_FAILURE() << line;

    // And the backend granted nothing for that visit.
    const Json again = PlayerAfterLogin(Play({"--until", "player"}, "again"));
    ASSERT_FALSE(again.is_null());
    for (const char* field : {"gold", "trophies", "level", "deck"})
        EXPECT_EQ(again[field], player[field]) << field;
}

INSTANTIATE_TEST_SUITE_P(OnTheHomeRoad, HomeKillTest, ::testing::ValuesIn(kPoints),
                         [](const auto& test) { return std::string(test.param.Name); });

} // namespace
