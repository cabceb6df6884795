#include "tests/e2e/GameRuns.h"
#include "tests/e2e/Peers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

using NimbrelE2E::ExpectNoErrorLines;
using NimbrelE2E::IndexOf;
using NimbrelE2E::LastPlayer;
using NimbrelE2E::Matching;
using Json = nlohmann::json;
// What the backend holds for the device, read as the game's login reads it.
using Account = NimbrelE2E::StoredAccount;

namespace {

struct Build {
    const char* Name;
    const char* Hangar;
};

// The driver's sessions, each a real run of the game against the backend and the match server
// beside the test, checked on the screens it went through (the trace) and on what the backend kept.
class SessionFixture {
protected:
    explicit SessionFixture(std::string hangar) {
        runs.deviceId = kDevice;
        runs.hangar = std::move(hangar);
        runs.timeLimit = 280;
    }
    std::string Start() { return peers.Start(); }

    std::vector<Json> Session(const std::string& name, const std::string& until = "session_end") {
        return runs.Play(until, name);
    }
    Account Backend() const { return runs.Stored(); }
    // The milestones of a run, in order.
    static std::vector<std::string> Milestones(const std::vector<Json>& lines) {
        static const std::vector<std::string> kinds = {
            "home",     "tutorial_done", "match_end", "equipped", "chest_opened", "crafted",
            "purchase", "ranking",       "news",      "settings", "renamed",      "session_end"};
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.is_object() &&
                std::find(kinds.begin(), kinds.end(), line.value("kind", "")) != kinds.end())
                found.push_back(line["kind"]);
        return found;
    }
    // A returning player's first screen after the login is home.
    static void ExpectHomeStraightAfterTheLogin(const std::vector<Json>& lines) {
        const int intro = IndexOf(lines, {{"kind", "scene"}, {"name", "INTRO"}});
        const int arena = IndexOf(lines, {{"kind", "scene"}, {"type", "main"}}, intro + 1);
        ASSERT_GE(arena, 0);
        EXPECT_EQ(lines[arena]["name"], "ARENA") << "the first screen after the login is home";
    }
    // The online match's fleet, past any onboarding battle the home screen still leads to, is the
    // deck the backend stored.
    static void ExpectTheOnlineMatchFlies(const std::vector<Json>& lines, const Json& storedFleet) {
        const int online = IndexOf(lines, {{"kind", "command"}, {"cmd", "NIMBS"}},
                                   IndexOf(lines, {{"kind", "scene"}, {"name", "BATTLE"}, {"type", "main"}}));
        ASSERT_GE(online, 0);
        EXPECT_EQ(lines[online]["fleet"], storedFleet) << "the match flies the stored deck";
    }
    // The backend keeps exactly what the game showed at the end: nothing half applied or lost.
    void ExpectBackendHolds(const Json& shown) {
        const Account account = Backend();
        EXPECT_EQ(account.Balance("GO"), shown["gold"]);
        EXPECT_EQ(account.Balance("GE"), shown["gems"]);
        EXPECT_EQ(static_cast<int>(account.Payload["UserInventory"].size()), shown["items"]);
        Json hulls = Json::array();
        const Json deck = account.ReadOnly("Deck");
        for (const auto& entry : deck.value("nimbrels", Json::array()))
            hulls.push_back(entry.value("shapeInstanceId", ""));
        EXPECT_EQ(hulls, shown["deck"]) << "the deck the game shows is the one stored";
    }

    // The pack's price left the gems and its gold came, on the screen; the backend holds the same.
    void ExpectThePurchaseWasApplied(const std::vector<Json>& lines) {
        const int bought = IndexOf(lines, {{"kind", "backend"}, {"op", "PurchaseItem"}, {"ok", true}});
        const int purchase = IndexOf(lines, {{"kind", "purchase"}});
        ASSERT_GE(bought, 0);
        EXPECT_LT(bought, purchase);
        Json before, after;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i)
            if (lines[i].value("kind", "") == "player") {
                if (i < bought)
                    before = lines[i];
                else if (after.is_null())
                    after = lines[i];
            }
        ASSERT_FALSE(before.is_null());
        ASSERT_FALSE(after.is_null()) << "the purchase changed the holdings the trace shows";
        EXPECT_LT(after["gems"].get<int>(), before["gems"].get<int>());
        EXPECT_GT(after["gold"].get<int>(), before["gold"].get<int>());
        ExpectBackendHolds(LastPlayer(lines));
    }
    // The name typed into the change-name popup is the one the backend keeps (in lower case, as
    // the game sends every name).
    void ExpectTheTypedNameIsKept(const std::vector<Json>& lines) {
        const Account account = Backend();
        const std::string name = account.Payload["PlayerProfile"].value("DisplayName", "");
        EXPECT_TRUE(std::regex_match(name, std::regex("pilot[0-9]{4}"))) << name;
        bool typed = false;
        for (const auto& input : Matching(lines, {{"kind", "input"}}))
            typed = typed || input["what"] == "type name \"P" + name.substr(1) + "\"";
        EXPECT_TRUE(typed) << "the driver typed the name the backend keeps";
    }

    static constexpr const char* kDevice = "e2e-session-device";
    TempFolder folder;
    NimbrelE2E::Peers peers{folder / "peers"};
    NimbrelE2E::GameRuns runs{peers, folder.path()};
};

class ReturningSessionTest : public SessionFixture, public ::testing::Test {
protected:
    ReturningSessionTest() : SessionFixture("slot") {}
    void SetUp() override { ASSERT_EQ(Start(), "") << peers.backendErrors() << peers.matchErrors(); }
};

TEST_F(ReturningSessionTest, GoesHomeFindsTheMatchPaidBuysReadsAndGivesItselfAName) {
    const auto first = Session("first", "match_end");
    const Json firstLogin = Matching(first, {{"kind", "player"}}).front();
    const Json storedFleet = Backend().Fleet();
    ASSERT_FALSE(storedFleet.empty());

    const auto second = Session("second", "renamed");
    ExpectNoErrorLines(second);
    // The name is the session's last errand: its end comes with it.
    EXPECT_EQ(Milestones(second),
              (std::vector<std::string>{"home", "match_end", "crafted", "purchase", "ranking", "news",
                                        "settings", "renamed", "session_end"}));
    // Home straight after the login, with what the last match paid.
    ExpectHomeStraightAfterTheLogin(second);
    const Json atLogin = Matching(second, {{"kind", "player"}}).front();
    EXPECT_GT(atLogin["gold"].get<int>(), firstLogin["gold"].get<int>()) << "the first match paid";
    ExpectTheOnlineMatchFlies(second, storedFleet);

    // Each errand went through its screens, by taps, and came back home.
    const int purchase = IndexOf(second, {{"kind", "purchase"}});
    const int store = IndexOf(second, {{"kind", "scene"}, {"name", "STORE_PLAYFAB"}, {"type", "main"}});
    const int confirmation = IndexOf(second, {{"kind", "scene"}, {"name", "PURCHASE_CONFIRMATION"}}, store);
    const int ranking = IndexOf(second, {{"kind", "scene"}, {"name", "RANKING"}, {"type", "main"}}, purchase);
    const int news = IndexOf(second, {{"kind", "scene"}, {"name", "NEWS"}, {"type", "popup"}}, ranking);
    const int settings = IndexOf(second, {{"kind", "scene"}, {"name", "SETTINGS"}, {"type", "popup"}}, news);
    const int rename =
        IndexOf(second, {{"kind", "scene"}, {"name", "CHANGE_NAME"}, {"type", "popup"}}, settings);
    for (int at : {store, confirmation, ranking, news, settings, rename})
        EXPECT_GE(at, 0);
    EXPECT_LT(confirmation, purchase);
    // Home again, by the menu bar, before each tab's errand counts as done.
    EXPECT_LT(IndexOf(second, {{"kind", "scene"}, {"name", "ARENA"}, {"type", "main"}}, store), purchase);
    EXPECT_LT(IndexOf(second, {{"kind", "scene"}, {"name", "ARENA"}, {"type", "main"}}, ranking),
              IndexOf(second, {{"kind", "ranking"}}));
    ExpectThePurchaseWasApplied(second);
    ExpectTheTypedNameIsKept(second);
}

class SessionRunTest : public SessionFixture, public ::testing::TestWithParam<Build> {
protected:
    SessionRunTest() : SessionFixture(GetParam().Hangar) {}
    void SetUp() override { ASSERT_EQ(Start(), "") << peers.backendErrors() << peers.matchErrors(); }
    // The milestones without the matches the chest errand plays until one pays a chest.
    static std::vector<std::string> ErrandMilestones(const std::vector<Json>& lines) {
        auto all = Milestones(lines);
        const auto equipped = std::find(all.begin(), all.end(), "equipped");
        all.erase(std::remove(equipped, all.end(), "match_end"), all.end());
        return all;
    }
};

TEST_P(SessionRunTest, ANewPlayersFirstSessionThenTheReturningPlayersSessionInBothHangars) {
    // The first session: the missions, a match with its results and fly-in, an equip, a chest.
    const auto first = Session("first");
    ExpectNoErrorLines(first);
    EXPECT_EQ(ErrandMilestones(first), (std::vector<std::string>{"home", "tutorial_done", "match_end",
                                                                 "equipped", "chest_opened", "session_end"}));
    const int mission = IndexOf(first, {{"kind", "scene"}, {"name", "MISSION"}});
    // The first chest is the home screen's tutorial's, opened before the errands; the chest errand
    // counts it.
    const int chest = IndexOf(first, {{"kind", "scene"}, {"name", "CHEST_UNLOCK"}}, mission);
    const int home = IndexOf(first, {{"kind", "home"}});
    const int results = IndexOf(first, {{"kind", "scene"}, {"name", "RESULTS"}}, home);
    const int landed = IndexOf(first, {{"kind", "rewards_landed"}}, results);
    const int hangar = IndexOf(first, {{"kind", "scene"}, {"name", "HANGAR"}}, landed);
    const int equipped = IndexOf(first, {{"kind", "equipped"}}, hangar);
    const int opened = IndexOf(first, {{"kind", "chest_opened"}}, equipped);
    for (int at : {mission, chest, home, results, landed, hangar, equipped, opened})
        EXPECT_GE(at, 0);
    EXPECT_LT(mission, home) << "the tutorial missions come first";
    EXPECT_LT(chest, results) << "before the first match";
    const int collect = IndexOf(first, {{"kind", "input"}}, chest);
    ASSERT_GE(collect, 0);
    EXPECT_TRUE(first[collect]["what"].get<std::string>().starts_with("tap mission hand "))
        << "collected where the tutorial's hand points: " << first[collect];
    // Each step's effect in the player line: the equip changed the deck, the chest the holdings.
    const auto players = Matching(first, {{"kind", "player"}});
    ASSERT_GE(players.size(), 3u) << "the login's line and one per change at least";
    const Json firstShown = LastPlayer(first);
    ExpectBackendHolds(firstShown);
    const Account afterFirst = Backend();
    const Json tutorials = afterFirst.ReadOnly("TutorialsCompleted");
    for (const char* done : {"basic_shot", "shoot_shapes", "skill_tease", "basic_skill", "TutorialOpenChest"})
        EXPECT_NE(std::find(tutorials.begin(), tutorials.end(), done), tutorials.end())
            << done << " is stored as played: " << tutorials;
    const Json storedFleet = afterFirst.Fleet();

    // The returning session: straight home, the last match's rewards already there, the match on
    // the changed deck, the hangar, the store, ranking, news and settings.
    const auto second = Session("second");
    ExpectNoErrorLines(second);
    EXPECT_EQ(Milestones(second),
              (std::vector<std::string>{"home", "match_end", "crafted", "purchase", "ranking", "news",
                                        "settings", "renamed", "session_end"}));
    ExpectHomeStraightAfterTheLogin(second);
    for (const auto& step : Matching(second, {{"kind", "analytics"}, {"name", "game_tutorial_step"}}))
        EXPECT_NE(step["params"].value("type", ""), "open_chest")
            << "the chest tutorial is not offered again";
    const Json atLogin = Matching(second, {{"kind", "player"}}).front();
    for (const char* field : {"gold", "gems", "trophies", "level", "deck", "items"})
        EXPECT_EQ(atLogin[field], firstShown[field]) << field << ": what the first session ended with";
    ExpectTheOnlineMatchFlies(second, storedFleet);

    ExpectThePurchaseWasApplied(second);
    ExpectBackendHolds(LastPlayer(second));

    ExpectTheTypedNameIsKept(second);
}

INSTANTIATE_TEST_SUITE_P(Hangars, SessionRunTest,
                         testing::Values(Build{"SlotHangar", "slot"}, Build{"WorkshopHangar", "workshop"}),
                         [](const auto& param) { return std::string(param.param.Name); });

} // namespace
