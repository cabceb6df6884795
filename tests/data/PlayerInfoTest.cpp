/*
 * Checks that a player's balances are kept twice, as the real value and as the copy for the UI. A
 * change moves the UI copy at once when its last argument is true, otherwise the copy waits for an
 * UpdateUi call. The fixture listens for "game_resource_update" while a test runs, so currency and
 * trophy changes can be compared with the parameters they broadcast. Setters broadcast nothing, so
 * the tests use them for starting balances.
 */
#include "data/PlayerInfo.h"
#include "shell/analytics/EventBroadcaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Records every "game_resource_update" of the test.
class PlayerInfoTest : public ::testing::Test {
protected:
    std::vector<EventBroadcaster::Parameters> updates;
    // Declared after updates, so it is built after the vector its handler writes to and destroyed
    // before it.
    Engine::Connection listening = EventBroadcaster::Subscribe(
        "game_resource_update", [this](const std::string&, EventBroadcaster::Parameters* params) {
            // ASSERT leaves only this handler: a null is not dereferenced, but the test body goes
            // on.
            ASSERT_NE(params, nullptr);
            updates.push_back(*params);
        });
    PlayerInfo player;
};

// Builds the whole expected map, since the tests compare maps for equality; amounts are text, and
// a loss carries its minus sign.
EventBroadcaster::Parameters Update(std::string name, std::string type, std::string subtype,
                                    std::string amount, std::string total) {
    return {{"name", std::move(name)},       {"type", std::move(type)},
            {"subtype", std::move(subtype)}, {"amount", std::move(amount)},
            {"new_total", std::move(total)}, {"context", "undefined"},
            {"location", "undefined"},       {"value", "null"}};
}
} // namespace

TEST_F(PlayerInfoTest, SpendWithoutUpdateUiChangesOnlyTheRealBalance) {
    player.SetCurrency("GO", 200, true);
    std::vector<std::pair<std::string, int>> changes;
    Engine::Connection c = player.OnCurrencyChange.Connect(
        [&](const std::string& code, int amount) { changes.emplace_back(code, amount); });

    player.SubtractCurrency("GO", 50, false);

    EXPECT_EQ(player.Currency("GO"), 150);
    EXPECT_EQ(player.UiCurrency("GO"), 200);
    EXPECT_TRUE(player.NeedUpdateUiCurrency("GO"));
    // The signal gives the size of the spend, 50 without a sign, while the broadcast says "-50"
    // with the new total 200 - 50 = 150.
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"GO", 50}}));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], Update("GO", "currency", "soft_currency", "-50", "150"));

    player.UpdateUiCurrency("GO");
    EXPECT_FALSE(player.NeedUpdateUiCurrency("GO"));
}

TEST_F(PlayerInfoTest, GainsOfGemsAreHardCurrencyAndUnknownCodesReadZero) {
    EXPECT_EQ(player.Currency("GE"), 0);
    // One call with two currencies broadcasts twice, once for each code.
    player.AddCurrencies({{"GE", 5}, {"GO", 7}}, true);
    EXPECT_EQ(player.UiCurrency("GE"), 5);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0], Update("GE", "currency", "hard_currency", "5", "5"));
    EXPECT_EQ(updates[1], Update("GO", "currency", "soft_currency", "7", "7"));

    // The real GO balance becomes 1 while the UI copy keeps 7 until UpdateUiCurrencies copies it
    // over.
    player.SetCurrencies({{"GO", 1}}, false);
    EXPECT_EQ(updates.size(), 2u); // setting is no change event
    EXPECT_EQ(player.UiCurrency("GO"), 7);
    player.UpdateUiCurrencies();
    EXPECT_EQ(player.UiCurrency("GO"), 1);
}

TEST_F(PlayerInfoTest, TrophiesWithUpdateUiMoveBothCopies) {
    player.SetMedal(90, true);
    int raised = 0;
    Engine::Connection c = player.OnMedalChange.Connect([&](int amount) { raised = amount; });

    player.AddMedal(10, true);

    EXPECT_EQ(player.Medal, 100);
    EXPECT_EQ(player.UiMedal, 100);
    EXPECT_EQ(raised, 10);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], Update("trophies", "statistic", "trophies", "10", "100"));

    // The real value drops to 100 - 5 = 95 and the UI copy stays at 100, so an update is due.
    player.AddMedal(-5, false);
    EXPECT_EQ(player.Medal, 95);
    EXPECT_EQ(player.UiMedal, 100);
    EXPECT_TRUE(player.NeedUpdateUiMedal());
}

TEST_F(PlayerInfoTest, ExperienceNamesAndTutorials) {
    int xp = 0;
    std::string name;
    Engine::Connection cx = player.OnXpChange.Connect([&](int amount) { xp = amount; });
    Engine::Connection cn = player.OnPlayerNameChange.Connect([&](const std::string& n) { name = n; });
    player.AddXp(30, false);
    EXPECT_EQ(player.Xp, 30);
    EXPECT_EQ(player.UiXp, 0);
    EXPECT_EQ(xp, 30);
    EXPECT_TRUE(updates.empty()); // experience has no analytics
    player.SetPlayerName("Guest");
    EXPECT_EQ(name, "Guest");
    player.PlayerName = "quiet"; // a field write raises nothing
    EXPECT_EQ(name, "Guest");

    EXPECT_FALSE(player.tutorialsCompleted.has_value());
    player.AddCompletedTutorial("TutorialCraft");
    // A repeated tutorial is stored once; the optional list does not exist before the first one is
    // added.
    player.AddCompletedTutorial("TutorialCraft");
    EXPECT_EQ(*player.tutorialsCompleted, (std::vector<std::string>{"TutorialCraft"}));
}
