/*
 * Hands small title data maps, text keys to text values, to the static handlers and checks what
 * they leave in the dictionaries, deck, store info or settings they fill. Most tests run a table
 * of cases and start from old content, which shows whether a handler replaced, emptied or kept it.
 * The news and rate box handlers take no store as an argument, so they depend on the runtime that
 * the fixture creates and whose settings the tests read back. The last test leaves the handlers
 * aside and checks the level list and its lookup by level number.
 */
#include "backend/TitleDataTables.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "shell/common/SettingsStoreUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Nimbrel::PlayFab::TitleDataTables;

namespace {

// Tables that once crashed the reader or read numbers it could not hold: each must fail its
// handler and leave the tables as they were, while a sound table beside them still reads.
TEST(TitleDataTables, OutsizedLevelsAndNumbersFailTheirTables) {
    Engine::CapturedLog log;
    // The sound table of the cases below. It stands beside the outsized levels to show that one
    // bad key fails the whole call, and alone it must read at level 1 and level 1000.
    const std::string goodHull = R"({"hull-mini":{"hp":2,"maxWeight":9,"slots":1,"formation":"2line"}})";
    struct Case {
        const char* name;
        TitleDataTables::TitleData data;
    };
    // The highest level accepted is 1000, read successfully further down, so 1001 is the first one
    // refused. 4294967296 is 2 to the power of 32 and would wrap to 0 in a 32-bit int, while 1e300
    // is a valid double with no int value at all. Both have to be caught before the conversion.
    const Case meta[] = {
        {"a level far past any table", {{"meta-hull-1", goodHull}, {"meta-hull-2000000000", "{}"}}},
        {"a level just past the last one", {{"meta-hull-1", goodHull}, {"meta-hull-1001", "{}"}}},
        {"a number past an int", {{"meta-hull-1", R"({"hull-mini":{"hp":1e300}})"}}},
        {"an integer past an int", {{"meta-hull-1", R"({"hull-mini":{"hp":4294967296}})"}}},
    };
    for (const auto& c : meta) {
        SCOPED_TRACE(c.name);
        Nimbrel::LevelMetaShapeInfoDictionary shapes;
        // One slot is there beforehand, so a dictionary left alone (size 1) differs from one that
        // was emptied or already grown to 1001 slots when the call failed.
        shapes.map.resize(1);
        Nimbrel::LevelMetaBalloonInfoDictionary balloons;
        Nimbrel::LevelMetaModInfoDictionary mods;
        EXPECT_FALSE(TitleDataTables::HandleMetaTables(c.data, shapes, balloons, mods));
        EXPECT_EQ(shapes.map.size(), 1u);
    }
    // Both values are legal JSON numbers beyond 2147483647, the largest 32-bit int. They sit at
    // different depths, one in a nested list of hexes and one directly in an entry, and either
    // must fail the call with both dictionaries still empty.
    const Case game[] = {
        {"a hex past an int", {{"game-hull", R"({"h":{"directions":[[{"q":3e10,"r":1}]]}})"}}},
        {"a skill type past an int", {{"game-skill-1", R"({"s":{"type":1e300}})"}}},
    };
    for (const auto& c : game) {
        SCOPED_TRACE(c.name);
        Nimbrel::LevelGameShapeInfoDictionary shapes;
        Nimbrel::LevelGameBalloonInfoDictionary balloons;
        EXPECT_FALSE(TitleDataTables::HandleGameTables(c.data, shapes, balloons));
        EXPECT_TRUE(shapes.map.empty());
        EXPECT_TRUE(balloons.map.empty());
    }

    Nimbrel::LevelMetaShapeInfoDictionary shapes;
    Nimbrel::LevelMetaBalloonInfoDictionary balloons;
    Nimbrel::LevelMetaModInfoDictionary mods;
    // The largest level alone sets the size: two tables, for levels 1 and 1000, make 1000 slots,
    // and those between hold nothing. Find counts slots from zero, so level 1000 is found at 999
    // and level 1 at 0.
    ASSERT_TRUE(TitleDataTables::HandleMetaTables({{"meta-hull-1000", goodHull}, {"meta-hull-1", goodHull}},
                                                  shapes, balloons, mods));
    ASSERT_EQ(shapes.map.size(), 1000u);
    EXPECT_EQ(shapes.Find(999, "hull-mini")->hp, 2);
    EXPECT_EQ(shapes.Find(0, "hull-mini")->maxWeight, 9);
}

// The title data the login hands every handler, with a settings store of its own.
class TitleDataHandlers : public ::testing::Test {
protected:
    // The default of -100 marks a key that isn't in the store, which keeps "never written" apart
    // from a stored 0.
    int Setting(const char* key) { return runtime.settings().GetInt(key, -100); }

    // Each test gets a new runtime, but the cases inside one test share it. Tests that write
    // settings therefore reset them at the top of their loop.
    Engine::Runtime runtime{std::make_unique<Engine::ManualClock>(1.0 / 30)};
    Engine::CapturedLog log;
};

// Level n goes to slot n - 1 and the largest n sets the number of slots, so levels 1 and 3 give
// three slots with the middle one empty. The prefix matches in either letter case, and the number
// may have blanks around it or one plus sign in front.
TEST_F(TitleDataHandlers, NumberedTablesTakeTheirCountFromTheLargestLevel) {
    const std::string hull = R"({"hull-mini":{"hp":2}})";
    struct Case {
        const char* name;
        TitleDataTables::TitleData data;
        std::vector<bool> filled; // the meta-hull slots that hold the hull, in level order
    };
    const Case cases[] = {
        {"a gap between 1 and 3", {{"meta-hull-1", hull}, {"meta-hull-3", hull}}, {true, false, true}},
        {"the prefix in capitals", {{"META-HULL-2", hull}}, {false, true}},
        {"blanks around the number", {{"meta-hull- 2 ", hull}}, {false, true}},
        {"a plus sign", {{"meta-hull-+2", hull}}, {false, true}},
        // Not numbers, so not tables: their values are never read.
        {"a letter after the prefix", {{"meta-hull-a", "not json"}, {"meta-hull-1", hull}}, {true}},
        {"two signs", {{"meta-hull-+-2", "not json"}}, {}},
        {"a fraction", {{"meta-hull-1.5", "not json"}}, {}},
        {"the prefix alone", {{"meta-hull-", "not json"}}, {}},
        {"no hull tables at all", {{"meta-mod-2", R"({"mod-a":{"weight":1}})"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Nimbrel::LevelMetaShapeInfoDictionary shapes;
        shapes.map.resize(7); // a previous login's tables are replaced, not kept
        Nimbrel::LevelMetaBalloonInfoDictionary balloons;
        Nimbrel::LevelMetaModInfoDictionary mods;
        auto handled = TitleDataTables::HandleMetaTables(c.data, shapes, balloons, mods);
        ASSERT_TRUE(handled) << handled.error().Message;
        // The seven old slots must go even when the data has no hull table, where the expected
        // size is 0. The size is asserted first because the loop below looks up one slot per
        // expected flag.
        ASSERT_EQ(shapes.map.size(), c.filled.size());
        for (std::size_t slot = 0; slot < c.filled.size(); ++slot)
            EXPECT_EQ(shapes.Find(static_cast<int>(slot), "hull-mini") != nullptr, c.filled[slot])
                << "slot " << slot;
    }
}

// The families reach different levels, hulls 2, mods 4 and craft 3, so a count shared between them
// would give at least one dictionary the wrong size. The entry "game-skill-b" holds broken JSON,
// and the game call can succeed only if a key without a number is skipped unread.
TEST_F(TitleDataHandlers, EachFamilyCountsOnItsOwn) {
    TitleDataTables::TitleData data{
        {"meta-hull-2", R"({"hull-mini":{"hp":2}})"},
        {"meta-mod-4", R"({"mod-a":{"weight":1}})"},
        {"meta-craft-3", R"({"hull-mini":{"gold":10}})"},
        {"game-skill-1", R"({"balloon-a":{"id":"s1","name":"Flare"}})"},
        {"game-skill-b", "not json"},
    };
    Nimbrel::LevelMetaShapeInfoDictionary shapes;
    Nimbrel::LevelMetaBalloonInfoDictionary balloons;
    Nimbrel::LevelMetaModInfoDictionary mods;
    Nimbrel::LevelMetaCraftInfoDictionary craft;
    Nimbrel::LevelGameShapeInfoDictionary gameShapes;
    Nimbrel::LevelGameBalloonInfoDictionary gameBalloons;
    ASSERT_TRUE(TitleDataTables::HandleMetaTables(data, shapes, balloons, mods));
    ASSERT_TRUE(TitleDataTables::HandleCraftTables(data, craft));
    ASSERT_TRUE(TitleDataTables::HandleGameTables(data, gameShapes, gameBalloons));
    EXPECT_EQ(shapes.map.size(), 2u);
    // Nothing in the data belongs to this dictionary, and a missing family gives zero slots rather
    // than an error.
    EXPECT_EQ(balloons.map.size(), 0u);
    EXPECT_EQ(mods.map.size(), 4u);
    EXPECT_EQ(craft.map.size(), 3u);
    EXPECT_EQ(craft.Find(2, "hull-mini")->gold, 10);
    // Asserted, not just expected, because the next line dereferences what Find returns for slot
    // 0.
    ASSERT_EQ(gameBalloons.map.size(), 1u);
    EXPECT_EQ(gameBalloons.Find(0, "balloon-a")->name, "Flare");
}

// This table has no level number, so its key must match as a whole, in either letter case:
// "game-hull-1" doesn't count. A missing table is not a failure, but it does empty the shapes.
TEST_F(TitleDataHandlers, TheGameHullTableReplacesTheShapesOrEmptiesThem) {
    struct Case {
        const char* name;
        TitleDataTables::TitleData data;
        std::vector<std::string> hulls;
    };
    const Case cases[] = {
        {"present", {{"game-hull", R"({"hull-new":{"skin":"s"}})"}}, {"hull-new"}},
        {"in capitals", {{"Game-Hull", R"({"hull-new":{"skin":"s"}})"}}, {"hull-new"}},
        {"absent", {{"game-skill-1", "{}"}}, {}},
        {"only as a longer key", {{"game-hull-1", R"({"hull-new":{"skin":"s"}})"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Nimbrel::LevelGameShapeInfoDictionary shapes;
        // Without this earlier hull, a handler that did nothing would pass the two cases that
        // expect an empty result.
        shapes.map["hull-old"] = {};
        Nimbrel::LevelGameBalloonInfoDictionary balloons;
        ASSERT_TRUE(TitleDataTables::HandleGameTables(c.data, shapes, balloons));
        std::vector<std::string> hulls;
        for (const auto& [id, shape] : shapes.map)
            hulls.push_back(id);
        EXPECT_EQ(hulls, c.hulls);
    }
}

// A missing stored version counts as 0: news version 1 raises the alert, while 0 is not newer and
// writes neither key. While the alert is up the news version isn't even parsed, which is why "abc"
// logs an error in one case and none in the other.
TEST_F(TitleDataHandlers, TheNewsVersionRaisesTheAlertOnlyWhenNewer) {
    struct Case {
        const char* name;
        std::optional<int> storedVersion;
        bool alertSet;
        std::optional<std::string> newsVersion;
        int version; // "news_feed_version" afterwards, -100 when absent
        int alert;   // "alert_news_feed_button" afterwards, -100 when absent
        bool logged;
    };
    const Case cases[] = {
        {"newer than the stored one", 2, false, "3", 3, 1, false},
        {"the same as the stored one", 3, false, "3", 3, -100, false},
        {"older than the stored one", 4, false, "3", 4, -100, false},
        {"nothing stored yet", std::nullopt, false, "1", 1, 1, false},
        {"0 with nothing stored", std::nullopt, false, "0", -100, -100, false},
        {"with blanks", 2, false, " 5 ", 5, 1, false},
        {"the alert already up", 3, true, "4", 3, 1, false},
        {"not a number", 2, false, "abc", 2, -100, true},
        {"past an int", 2, false, "99999999999", 2, -100, true},
        {"the alert up and not a number", 2, true, "abc", 2, 1, false},
        {"absent", 2, false, std::nullopt, 2, -100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store. An alert left over from the previous case would stop the
        // handler from looking at the next version.
        ASSERT_TRUE(runtime.settings().DeleteAll());
        log.Clear();
        if (c.storedVersion) {
            ASSERT_TRUE(runtime.settings().SetInt("news_feed_version", *c.storedVersion));
        }
        if (c.alertSet)
            SettingsStoreUtil::SetBool("alert_news_feed_button", true);
        TitleDataTables::TitleData data;
        if (c.newsVersion)
            data["news_version"] = *c.newsVersion;
        TitleDataTables::HandleNewsVersion(data);
        EXPECT_EQ(Setting("news_feed_version"), c.version);
        EXPECT_EQ(Setting("alert_news_feed_button"), c.alert);
        const auto& lines = log.lines();
        // Searching backwards from position 0 can match only at the start of the line, so this
        // tests for a prefix and leaves the rest of the message open.
        const bool logged = std::any_of(lines.begin(), lines.end(), [](const auto& line) {
            return line.Level == Engine::LogLevel::Error &&
                   line.Text.rfind("Error parsing news feed version: ", 0) == 0;
        });
        EXPECT_EQ(logged, c.logged);
    }
}

// Version 3 is stored and raises the alert. Version 4 then arrives while the alert is up and is
// not stored, so the setting stays at 3. That is what lets 4 still count as newer once the alert
// is cleared; storing it early would lose the alert for it.
TEST_F(TitleDataHandlers, ANewerNewsVersionWaitsWhileTheAlertIsUp) {
    ASSERT_TRUE(runtime.settings().SetInt("news_feed_version", 2));
    TitleDataTables::HandleNewsVersion({{"news_version", "3"}});
    TitleDataTables::HandleNewsVersion({{"news_version", "4"}});
    EXPECT_EQ(Setting("news_feed_version"), 3);
    EXPECT_TRUE(SettingsStoreUtil::GetBool("alert_news_feed_button", false));

    // Once the player has seen the news, the next login raises it again.
    SettingsStoreUtil::SetBool("alert_news_feed_button", false);
    TitleDataTables::HandleNewsVersion({{"news_version", "4"}});
    EXPECT_EQ(Setting("news_feed_version"), 4);
    EXPECT_TRUE(SettingsStoreUtil::GetBool("alert_news_feed_button", false));
}

// An absent key leaves its setting alone, while a present but unusable value overwrites it: the
// flag becomes 1 for the exact text "true" and 0 for other text, and a count that can't be read
// becomes 0. The two keys are handled independently.
TEST_F(TitleDataHandlers, TheRateBoxSettingsFollowTheirKeys) {
    struct Case {
        const char* name;
        TitleDataTables::TitleData data;
        int show;         // "show_rate_box" afterwards; 7 stands for the earlier value kept
        int minVictories; // "rate_box_min_victories" afterwards, likewise
    };
    const Case cases[] = {
        {"shown", {{"show_rate_box", "true"}, {"rate_box_min_victories", "5"}}, 1, 5},
        {"capitalised is not true", {{"show_rate_box", "True"}}, 0, 7},
        {"false", {{"show_rate_box", "false"}}, 0, 7},
        {"anything else", {{"show_rate_box", "yes"}}, 0, 7},
        {"an unreadable count", {{"rate_box_min_victories", "abc"}}, 7, 0},
        {"an empty count", {{"rate_box_min_victories", ""}}, 7, 0},
        {"a count with blanks", {{"rate_box_min_victories", " 12 "}}, 7, 12},
        {"both absent", {}, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings start at 7, a value that no case writes, so a 7 afterwards means the
        // handler didn't touch the setting.
        ASSERT_TRUE(runtime.settings().SetInt("show_rate_box", 7));
        ASSERT_TRUE(runtime.settings().SetInt("rate_box_min_victories", 7));
        TitleDataTables::HandleRateBox(c.data);
        EXPECT_EQ(Setting("show_rate_box"), c.show);
        EXPECT_EQ(Setting("rate_box_min_victories"), c.minVictories);
    }
}

// Both ends of a range belong to it, and the order of the list decides where ranges overlap: 250
// lies in 100 to 299 and in 200 to 400 and gets the first, while 300 lies only in the second. A
// count outside the ranges is no failure and gives an empty arena name.
TEST_F(TitleDataHandlers, SlotArenasAreTheFirstRangeHoldingTheirTrophies) {
    const std::string ranges =
        R"([{"arena":"arena-1","from":0,"to":99},{"arena":"arena-2","from":100,"to":299},)"
        R"({"arena":"arena-2b","from":200,"to":400}])";
    struct Case {
        const char* name;
        std::optional<std::string> slot4, slot5;
        std::string arena4, arena5;
        bool ok;
    };
    const Case cases[] = {
        {"the lower end of a range", "100", "0", "arena-2", "arena-1", true},
        {"the upper end of a range", "99", "299", "arena-1", "arena-2", true},
        {"two ranges hold it: the first counts", "250", "300", "arena-2", "arena-2b", true},
        {"past every range", "1000", "-1", "", "", true},
        // The road needs both counts; without them the deck keeps its arenas.
        {"slot 5 missing", "100", std::nullopt, "old-4", "old-5", false},
        {"slot 4 unreadable", "many", "100", "old-4", "old-5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TitleDataTables::TitleData data{{"arena-range", ranges}};
        // The key is added only when the case has a value, so a missing count is truly absent from
        // the data and not an empty text.
        if (c.slot4)
            data["trophies_for_slot_4"] = *c.slot4;
        if (c.slot5)
            data["trophies_for_slot_5"] = *c.slot5;
        Nimbrel::UserDeck deck;
        // The old names separate an arena that was set to empty, as for 1000 trophies, from a deck
        // that a failed call left as it was. One bad count keeps both arenas, even when the other
        // is readable.
        deck.arenaForSlot4 = "old-4";
        deck.arenaForSlot5 = "old-5";
        EXPECT_EQ(TitleDataTables::HandleSlotArenas(data, deck).ok(), c.ok);
        EXPECT_EQ(deck.arenaForSlot4, c.arena4);
        EXPECT_EQ(deck.arenaForSlot5, c.arena5);
    }
}

// The result says two things: whether the data could be read, and, if so, whether it named stores
// at all. An absent key succeeds with false and keeps the old order and listings. An empty list
// succeeds with true and clears both, so the two must not be treated alike.
TEST_F(TitleDataHandlers, TheStoreOrderIsSetOnlyWhenTitleDataNamesStores) {
    struct Case {
        const char* name;
        TitleDataTables::TitleData data;
        bool ok;
        bool named;
        std::vector<std::string> order;
        std::size_t stores; // listings left
    };
    const Case cases[] = {
        {"absent", {}, true, false, {"old"}, 1},
        {"an empty list", {{"stores", "[]"}}, true, true, {}, 0},
        {"two stores",
         {{"stores", R"(["store-gold","store-gems"])"}},
         true,
         true,
         {"store-gold", "store-gems"},
         0},
        {"not a list", {{"stores", R"("store-gold")"}}, false, false, {"old"}, 1},
        {"not text ids", {{"stores", "[1,2]"}}, false, false, {"old"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Nimbrel::PlayFab::StoreInfo info;
        info.storesOrder = {"old"};
        info.stores["old"] = {"old", {}};
        auto handled = TitleDataTables::HandleStoreOrder(c.data, info);
        ASSERT_EQ(handled.ok(), c.ok);
        // The inner value exists only on success. A failed case is judged by the old order and the
        // single listing still being there.
        if (handled) {
            EXPECT_EQ(*handled, c.named);
        }
        EXPECT_EQ(info.storesOrder, c.order);
        EXPECT_EQ(info.stores.size(), c.stores);
    }
}

TEST(LevelsInfo, GetLevelInfoCountsLevelsFromOne) {
    Nimbrel::PlayFab::LevelsInfo info;
    // Reward types appear here both as a number and as a name, and Read accepts the two forms in
    // one list.
    auto read = Nimbrel::PlayFab::LevelsInfo::Read(
        R"([{"level":1,"requiredXp":0,"reward":{"type":0,"id":"GO","amount":10}},)"
        R"({"level":2,"requiredXp":50,"reward":{"type":"item","id":"chest-a","amount":1}},)"
        R"({"level":3,"requiredXp":120,"reward":{"type":0,"id":"GE","amount":5}}])");
    ASSERT_TRUE(read) << read.error().Message;
    info.levels = *read;
    struct Case {
        int level;
        std::optional<int> requiredXp;
    };
    // Level 1 is the first entry, so with three entries 0 and 4 are the nearest levels outside.
    // They give an empty optional, as does a negative level, rather than the closest entry.
    const Case cases[] = {{-1, std::nullopt}, {0, std::nullopt}, {1, 0}, {2, 50},
                          {3, 120},           {4, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto level = info.GetLevelInfo(c.level);
        ASSERT_EQ(level.has_value(), c.requiredXp.has_value());
        if (level) {
            EXPECT_EQ(level->level, c.level);
            EXPECT_EQ(level->requiredXp, *c.requiredXp);
        }
    }
    // Dereferenced without a check, because the loop has already asserted that level 2 is present.
    EXPECT_EQ(info.GetLevelInfo(2)->reward,
              (Nimbrel::PlayFab::LevelUpReward{Nimbrel::PlayFab::LevelUpRewardType::item, "chest-a", 1}));
}

} // namespace
