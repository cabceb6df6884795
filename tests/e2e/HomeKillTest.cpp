#include "tests/e2e/Peers.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <functional>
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

constexpr const char* kDevice = "4b111ed4b111ed4b111ed4b111ed0001";

class HomeKillTest;

// Where on the home road the game is killed: once the trace holds the marks in this order, and
// before it holds the end mark after them.
struct KillPoint {
    const char* Name;
    std::vector<std::string> Marks;                // raw trace text, each searched for after the one before
    const char* EndMark;                           // what would show the point had passed
    void (HomeKillTest::*Check)(const KillPoint&); // the killed run, the runs after it and their checks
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

// What the backend keeps for the device's player, read through its client API as the device signs in.
struct Account {
    int Gold = -1;
    int Gems = -1;
    int Items = -1;  // instances, as the game's player line counts them
    int Chests = -1; // chest instances
    int Parts = -1;  // the uses of every part stack
    int Keys = -1;
    Json Deck; // the stored deck's hull instance ids, in order
    bool operator==(const Account&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Account& a) {
    return out << a.Gold << " gold, " << a.Gems << " gems, " << a.Items << " items, " << a.Chests
               << " chests, " << a.Parts << " parts, " << a.Keys << " keys, deck " << a.Deck.dump();
}

Account ReadAccount(const std::string& backendUrl) {
    httplib::Client client(backendUrl);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    std::string ticket;
    auto call = [&](const std::string& operation, const Json& body) {
        httplib::Headers headers;
        if (!ticket.empty())
            headers.emplace("X-Authorization", ticket);
        auto answer = client.Post("/Client/" + operation, headers, body.dump(), "application/json");
        EXPECT_TRUE(answer && answer->status == 200)
            << operation << ": " << (answer ? answer->body : "no answer");
        const Json parsed = answer ? Json::parse(answer->body, nullptr, false) : Json();
        return parsed.is_object() && parsed.contains("data") ? parsed["data"] : Json::object();
    };
    std::ifstream services(std::string(NIMBREL_SOURCE_DIR) + "/content/app/services.json");
    const Json login = call("LoginWithAndroidDeviceID", {{"TitleId", Json::parse(services)["TitleId"]},
                                                         {"AndroidDeviceId", kDevice},
                                                         {"CreateAccount", false}});
    ticket = login.value("SessionTicket", "");
    Account account;
    if (ticket.empty())
        return account;
    const Json inventory = call("GetUserInventory", Json::object());
    const Json balances = inventory.value("VirtualCurrency", Json::object());
    account.Gold = balances.value("GO", 0);
    account.Gems = balances.value("GE", 0);
    const Json items = inventory.value("Inventory", Json::array());
    account.Items = static_cast<int>(items.size());
    account.Chests = account.Parts = 0;
    for (const auto& item : items) {
        const std::string id = item.value("ItemId", "");
        account.Chests += id.starts_with("chest-") ? 1 : 0;
        account.Parts += id.starts_with("part-") ? item.value("RemainingUses", 0) : 0;
    }
    const Json keys = call("ExecuteCloudScript", {{"FunctionName", "UpdateKeys"}});
    account.Keys = keys.value("FunctionResult", Json::object()).value("TotalKeys", -1);
    const Json data = call("GetUserReadOnlyData", {{"Keys", {"Deck"}}});
    const Json deck = data.contains("Data") && data["Data"].contains("Deck")
                          ? Json::parse(data["Data"]["Deck"].value("Value", ""), nullptr, false)
                          : Json();
    account.Deck = Json::array();
    if (deck.is_object())
        for (const auto& entry : deck.value("nimbrels", Json::array()))
            account.Deck.push_back(entry.value("shapeInstanceId", ""));
    return account;
}

class HomeKillTest : public ::testing::TestWithParam<KillPoint> {
public:
    // A new player's first session: the missions, then a match, killed on its way home.
    void DuringTheFlyIn(const KillPoint& point) {
        ASSERT_TRUE(KillAt(point, {"--until", "match_end", "--matches", "2"}, "killed")) << Errors();
        const auto killed = ReadTrace(Trace("killed"));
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
        EXPECT_TRUE(Matching(home, {{"kind", "scene"}, {"name", "MISSION"}}).empty())
            << "the missions were kept";
        EXPECT_GE(IndexOf(home, {{"kind", "rewards_landed"}}), 0);
        // A replayed fly-in shows what is held; it counts nothing again.
        for (const char* resource : {"GO", "trophies"}) {
            const int shown = LastTotal(home, resource);
            if (shown >= 0) {
                EXPECT_EQ(shown, player[resource == std::string("GO") ? "gold" : "trophies"].get<int>())
                    << resource;
            }
        }
        ExpectNoErrors(home);

        // And the backend granted nothing for that visit.
        const Json again = PlayerAfterLogin(Play({"--until", "player"}, "again"));
        ASSERT_FALSE(again.is_null());
        for (const char* field : {"gold", "trophies", "level", "deck"})
            EXPECT_EQ(again[field], player[field]) << field;
    }

    // A new player's session up to its chest, killed once the opening's answer is in and before its
    // collect. Whoever opens it (the home screen's tutorial or the driver's errand), the opening
    // starts from the details popup.
    void DuringAChestOpening(const KillPoint& point) {
        // The backend's holdings while the details are shown, the opening not yet asked for.
        Account before;
        bool askedAlready = true;
        ASSERT_TRUE(KillAt(point, {"--until", "chest_opened", "--matches", "1"}, "killed", {kDetails}, [&] {
            before = ReadAccount(peers.backendUrl());
            const std::string text = NimbrelE2E::ReadAll(Trace("killed"));
            askedAlready = text.find(R"("kind":"input")", After(text, {kDetails})) != std::string::npos;
        })) << Errors();
        ASSERT_FALSE(askedAlready) << "the game was paused before the opening was asked for";
        ASSERT_GT(before.Chests, 0);

        // The server opened the chest once: gone, its gold and parts granted, at most one key spent.
        const Account opened = ReadAccount(peers.backendUrl());
        EXPECT_EQ(opened.Chests, before.Chests - 1);
        EXPECT_GT(opened.Gold, before.Gold) << "the chest's gold";
        EXPECT_GT(opened.Parts, before.Parts) << "its parts";
        EXPECT_GE(opened.Keys, before.Keys - 1);
        EXPECT_LE(opened.Keys, before.Keys);
        EXPECT_EQ(opened.Gems, before.Gems);
        EXPECT_EQ(opened.Deck, before.Deck);

        // The next run shows what the backend holds, and opens nothing again on its own.
        const auto home = Play({"--until", "home"}, "home");
        const Json player = PlayerAfterLogin(home);
        ASSERT_FALSE(player.is_null()) << Errors();
        EXPECT_EQ(player["gold"], opened.Gold);
        EXPECT_EQ(player["gems"], opened.Gems);
        EXPECT_EQ(player["items"], opened.Items);
        EXPECT_EQ(player["deck"], opened.Deck);
        EXPECT_TRUE(Matching(home, {{"kind", "scene"}, {"name", "MISSION"}}).empty())
            << "the missions were kept";
        EXPECT_TRUE(Matching(home, {{"kind", "scene"}, {"name", "CHEST_UNLOCK"}}).empty());
        ExpectNoErrors(home);
        EXPECT_EQ(ReadAccount(peers.backendUrl()), opened) << "nothing lost and nothing granted twice";
    }

protected:
    static constexpr const char* kDetails = R"("kind":"scene","name":"CHEST_DETAILS")";

    void SetUp() override { ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors(); }

    std::filesystem::path Trace(const std::string& name) const { return folder / (name + ".jsonl"); }
    std::filesystem::path Out() const { return folder / "out.txt"; }
    std::string Errors() const {
        return NimbrelE2E::ReadAll(Out().string() + ".err") + "\nbackend:\n" + peers.backendErrors();
    }
    std::vector<std::string> Args(const std::vector<std::string>& road, const std::string& name) const {
        std::vector<std::string> args{"--autoplay",         "--clock",    "fast",
                                      "--time-limit",       "240",        "--trace",
                                      Trace(name).string(), "--data-dir", (folder / "device").string(),
                                      "--device-id",        kDevice};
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
    // A run killed as soon as its trace reaches the point, and checked to be killed before the point
    // had passed; false when it never got there. When the trace first reaches the pause marks the
    // game is stopped while whilePaused runs.
    bool KillAt(const KillPoint& point, const std::vector<std::string>& road, const std::string& name,
                const std::vector<std::string>& pauseMarks = {},
                const std::function<void()>& whilePaused = {}) {
        GameProcess game(Args(road, name), Out());
        bool paused = pauseMarks.empty();
        const auto deadline = std::chrono::steady_clock::now() + 250s;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string text = NimbrelE2E::ReadAll(Trace(name));
            if (!paused && After(text, pauseMarks) != std::string::npos) {
                game.Signal(SIGSTOP);
                whilePaused();
                game.Signal(SIGCONT);
                paused = true;
            }
            if (const std::size_t at = After(text, point.Marks); at != std::string::npos) {
                game.Signal(SIGKILL);
                if (game.Wait(10s) != -SIGKILL)
                    return false;
                const std::string all = NimbrelE2E::ReadAll(Trace(name));
                EXPECT_EQ(all.find(point.EndMark, at), std::string::npos)
                    << "killed before the point had passed";
                return true;
            }
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    static Json PlayerAfterLogin(const std::vector<Json>& lines) {
        auto found = Matching(lines, {{"kind", "player"}});
        return found.empty() ? Json() : found.front();
    }
    static void ExpectNoErrors(const std::vector<Json>& lines) {
        for (const auto& line : Matching(lines, {{"kind", "error"}}))
            ADD_FAILURE() << line;
    }

    TempFolder folder;
    NimbrelE2E::Peers peers{folder / "peers"};
};

const KillPoint kPoints[] = {
    // After a match the home screen plays the results' rewards into the top bar.
    {"DuringTheFlyIn",
     {R"("kind":"match_end")", R"("kind":"scene","name":"ARENA","type":"main")"},
     R"("kind":"rewards_landed")",
     &HomeKillTest::DuringTheFlyIn},
    // The opening's answer, asked for from the details popup and applied as the results popup opens;
    // the collect and the milestone come after.
    {"DuringAChestOpening",
     {R"("kind":"scene","name":"CHEST_DETAILS")", R"("kind":"input")",
      R"("kind":"backend","op":"ExecuteCloudScript","ok":true)",
      R"("name":"app_popup_view","params":{"name":"chest_results")"},
     R"("kind":"chest_opened")",
     &HomeKillTest::DuringAChestOpening},
};

TEST_P(HomeKillTest, TheNextRunFindsEverythingOnceAndGrantsNothingTwice) {
    const KillPoint& point = GetParam();
    (this->*point.Check)(point);
}

INSTANTIATE_TEST_SUITE_P(OnTheHomeRoad, HomeKillTest, ::testing::ValuesIn(kPoints),
                         [](const auto& test) { return std::string(test.param.Name); });

} // namespace
