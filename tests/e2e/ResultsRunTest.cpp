/*
 * Plays real matches through the game executable and checks what its trace, the backend and a
 * loopback webhook say about the results popup and the rate box. Each test hands PlayUntil a
 * predicate over the trace lines, then looks up events by index in the returned trace, so the
 * order of events is compared as the order of line numbers. What outlives a run is checked
 * separately: by signing in again, or by reading the device's settings store. The fixture's peers,
 * run settings and webhook are shared by the runs within one test, so state carries over from one
 * run to the next.
 */
#include "engine/SqliteSettingsStore.h"
#include "peers/webhook/WebhookStandIn.h"
#include "tests/e2e/GameRuns.h"
#include "tests/e2e/Peers.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using NimbrelE2E::IndexOf;
using NimbrelE2E::Matching;
using Json = nlohmann::json;

namespace {

// The results popup and the rate box as the play driver meets them after real matches: the real
// executable against the backend, the match server and the chat webhook's stand-in on loopback.
class ResultsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors();
        ASSERT_TRUE(webhook.Start());
        std::filesystem::create_directories(Device());
    }

    std::filesystem::path Device() const { return runs.DataDir(); }
    // Runs the game until its trace satisfies done, then stops it as a player closing the game would.
    std::vector<Json> PlayUntil(const std::string& name,
                                const std::function<bool(const std::vector<Json>&)>& done,
                                std::vector<std::string> extra = {}) {
        return runs.PlayUntil(name, done, extra);
    }
    int StoredSetting(const std::string& key, int missing) const {
        auto store = Engine::SqliteSettingsStore::Open(Device() / "settings.sqlite");
        // A store that cannot be opened gives -1000, which matches neither the caller's default
        // nor a status the tests expect, so it cannot pass for an unset key.
        return store ? (*store)->GetInt(key, missing) : -1000;
    }
    // The rate box is due after the first match: the last offer counts from far below.
    void OfferTheRateBoxAfterTheFirstMatch() const {
        auto store = Engine::SqliteSettingsStore::Open(Device() / "settings.sqlite");
        ASSERT_TRUE(store.ok());
        ASSERT_TRUE((*store)->SetInt("rate_box_victories_last_attempt", -100));
        // Saved here because the game that starts next is a separate process and reads the file,
        // not this object.
        ASSERT_TRUE((*store)->Save());
    }
    static int Count(const std::vector<Json>& lines, const Json& wanted) {
        return static_cast<int>(Matching(lines, wanted).size());
    }

    // Declaration order matters: peers and runs are built from folder, and runs from peers.
    // Destruction goes the other way, so the folder outlasts both.
    TempFolder folder;
    NimbrelE2E::Peers peers{folder / "peers"};
    NimbrelE2E::GameRuns runs{peers, folder.path()};
    Peers::WebhookStandIn webhook;
};

// A pattern names just the fields that must agree; a trace line may carry others.
const Json kResults = {{"kind", "scene"}, {"name", "RESULTS"}};
const Json kArena = {{"kind", "scene"}, {"name", "ARENA"}};

TEST_F(ResultsRunTest, MatchesEndInTheResultsWhoseHomeButtonGoesHomeWithWhatTheBackendKept) {
    // Until two matches have ended in the results and the player has come home from each.
    auto twoHome = [](const std::vector<Json>& lines) {
        // Counted afresh from the first line on each call, as the trace grows between calls. With
        // match_end at 10, RESULTS at 14 and ARENA at 20, home is 1; a further match_end at 40
        // adds nothing until its own RESULTS and ARENA follow.
        int home = 0;
        for (int end = IndexOf(lines, {{"kind", "match_end"}}); end >= 0;
             end = IndexOf(lines, {{"kind", "match_end"}}, end + 1)) {
            const int results = IndexOf(lines, kResults, end);
            if (results >= 0 && IndexOf(lines, kArena, results) >= 0)
                ++home;
        }
        return home >= 2;
    };
    const auto run = PlayUntil("matches", twoHome, {"--matches", "2"});
    // Checked again on the returned trace, so a run that ended without two homecomings stops here
    // and not in the lookups below.
    ASSERT_TRUE(twoHome(run));

    // Each later match overwrites these, leaving the totals of the last one. If no update is seen
    // they stay -1 and the comparison with the signed-in player exposes it.
    int lastGold = -1, lastTrophies = -1;
    for (int end = IndexOf(run, {{"kind", "match_end"}}); end >= 0;
         end = IndexOf(run, {{"kind", "match_end"}}, end + 1)) {
        const int results = IndexOf(run, kResults, end);
        // The search starts at the popup, so taps made during the battle are passed over and the
        // first input after it has to be the Home button.
        const int home = IndexOf(run, {{"kind", "input"}}, results);
        const int arena = IndexOf(run, kArena, results);
        // A match_end whose popup or homecoming is not in the trace has nothing to compare. The
        // check on twoHome already ensured two complete ones.
        if (results < 0 || arena < 0)
            break;
        SCOPED_TRACE("the match ending at line " + std::to_string(end));
        ASSERT_GE(home, 0);
        EXPECT_TRUE(run[home]["what"].get<std::string>().starts_with("tap results \"Home\"")) << run[home];
        EXPECT_LT(home, arena) << "home only on the player's tap";
        EXPECT_EQ(Count({run.begin() + results, run.begin() + arena}, kResults), 1);
        const int close = IndexOf(run, {{"kind", "analytics"}, {"name", "app_menu_close"}}, results);
        EXPECT_EQ(run[close]["params"], (Json{{"name", "match_results"}, {"location", "battle"}}));
        // The totals the match server's rewards carried, as the popup applied them.
        for (int at = end; at < results; ++at) {
            const Json& line = run[at];
            if (line["kind"] != "analytics" || line["name"] != "game_resource_update")
                continue;
            // The totals arrive as strings in the analytics parameters, hence the conversion.
            if (line["params"]["name"] == "GO")
                lastGold = std::stoi(line["params"]["new_total"].get<std::string>());
            if (line["params"]["name"] == "trophies")
                lastTrophies = std::stoi(line["params"]["new_total"].get<std::string>());
        }
    }
    EXPECT_EQ(Count(run, {{"kind", "scene"}, {"name", "RATE_BOX"}}), 0)
        << "a new player has not won enough for the rate box";
    EXPECT_TRUE(Matching(run, {{"kind", "error"}}).empty());

    // Signed in again, the player holds what the last results showed.
    const auto again = PlayUntil("again", [](const std::vector<Json>& lines) {
        // The device is unchanged since the first run, so this signs in the same player; the first
        // player line is enough.
        return IndexOf(lines, {{"kind", "player"}}) >= 0;
    });
    const auto player = Matching(again, {{"kind", "player"}});
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(player.front()["gold"], lastGold);
    EXPECT_EQ(player.front()["trophies"], lastTrophies);
}

TEST_F(ResultsRunTest, TheRateBoxPostsFeedbackToTheWebhookOrShowsWhyNot) {
    struct Case {
        const char* name;
        bool webhookUp;
    };
    // The order of the cases matters: the webhook is stopped for the second and not started again,
    // and its count of received posts runs on from the first.
    for (const Case c : {Case{"webhook up", true}, {"webhook down", false}}) {
        SCOPED_TRACE(c.name);
        runs.device = std::string("device ") + c.name; // a new name is a new install
        std::filesystem::create_directories(Device());
        OfferTheRateBoxAfterTheFirstMatch();
        if (!c.webhookUp)
            webhook.Stop();
        const std::string ending = c.webhookUp ? "ratebox_thanks" : "ratebox_dislike";
        const auto run = PlayUntil(
            c.name,
            [&](const std::vector<Json>& lines) {
                // Other popups may close as well, so every close line is looked at for the
                // expected name.
                bool closed = false;
                for (const auto& line : Matching(lines, {{"kind", "analytics"}, {"name", "app_popup_close"}}))
                    closed = closed || line["params"]["name"] == ending;
                return closed && IndexOf(lines, kArena, IndexOf(lines, kResults)) >= 0;
            },
            {"--feedback-webhook", webhook.url()});
        const int box = IndexOf(run, {{"kind", "scene"}, {"name", "RATE_BOX"}});
        // Also fails when the box never appeared: its index is then -1, which is not greater than
        // any index IndexOf returns.
        ASSERT_GT(box, IndexOf(run, kResults));
        int sent = -1;
        for (int at = box; at >= 0 && at < static_cast<int>(run.size()) && sent < 0; ++at)
            if (run[at]["kind"] == "input" &&
                run[at]["what"].get<std::string>().starts_with("tap rate box \"Send\""))
                sent = at;
        // Up to twelve lines from the box on, used only in the failure message. With the box at 50
        // and 55 lines in all, it holds 50 to 54.
        std::string after;
        for (int at = box; at < std::min<int>(box + 12, static_cast<int>(run.size())); ++at)
            after += run[at].dump() + "\n";
        EXPECT_GT(sent, box) << "the driver sent the form:\n" << after;
        // Stays negative when no such message follows the box; the two cases below expect opposite
        // results.
        const int told = IndexOf(run, {{"kind", "message"}, {"message", "error-no-connection"}}, box);
        std::string everything;
        // Whole lines are joined, so the address is caught in whichever field it might appear.
        for (const auto& line : run)
            everything += line.dump();
        EXPECT_EQ(everything.find(webhook.url()), std::string::npos) << "the webhook address is a secret";
        if (c.webhookUp) {
            EXPECT_LT(told, 0);
            EXPECT_EQ(StoredSetting("rate_box_status", 0), 2);
            ASSERT_EQ(webhook.received().size(), 1u);
            const auto body = Json::parse(webhook.received()[0].Body);
            // The text field is itself serialized JSON, so it needs a second parse.
            const auto info = Json::parse(body["text"].get<std::string>());
            EXPECT_EQ(info["AppVersion"], "1.0.0");
            EXPECT_EQ(info["Feedback"], "");
            EXPECT_FALSE(info["PlayFabInfo"]["PlayFabId"].get<std::string>().empty());
            const std::string deviceId = NimbrelE2E::ReadAll(Device() / "device_id");
            ASSERT_FALSE(deviceId.empty());
            // An empty id would be found in any body, hence the check before. Only the first 32
            // characters are searched for, because a trailing character in the file would keep a
            // leaked id from matching.
            EXPECT_EQ(webhook.received()[0].Body.find(deviceId.substr(0, 32)), std::string::npos);
            EXPECT_EQ(webhook.received()[0].Body.find("SessionTicket"), std::string::npos);
        } else {
            EXPECT_GT(told, 0) << "the player is told the post failed";
            // The default is 0 too, so a key that was never written and one still at 0 both pass.
            EXPECT_EQ(StoredSetting("rate_box_status", 0), 0) << "nothing marked answered";
            EXPECT_EQ(webhook.received().size(), 1u) << "nothing more reached the webhook";
        }
    }
}

} // namespace
