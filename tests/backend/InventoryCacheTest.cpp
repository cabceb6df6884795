/*
 * Checks the cached inventory, the craft limit and three small parsers and filters without a
 * backend service. The cache cases fill userInventory.itemInstances by hand, call inventory or
 * crafting, and read the effect back from that same list, from records or from the captured log.
 * Nothing here pumps the runtime, so a callback has to run before its call returns or its
 * expectation fails. The tests on key answers, error codes and ranking need no fixture, as they
 * call functions that work on their arguments alone.
 */
#include "tests/support/BackendOpsFixture.h"

#include "backend/ItemConversion.h"

using namespace Nimbrel;
using namespace Nimbrel::PlayFab;
using Code = NimbrelPlayFabErrorCode;

namespace {
// Leaving uses out gives an item without a count, which the cache treats differently from a count
// of 0: a removal skips the first, and parsing the second drops its record.
ItemInstance Item(std::string instanceId, std::string itemId, std::string itemClass,
                  std::optional<int> uses = std::nullopt, std::optional<std::string> level = std::nullopt) {
    ItemInstance item;
    item.ItemInstanceId = std::move(instanceId);
    item.ItemId = std::move(itemId);
    item.ItemClass = std::move(itemClass);
    item.RemainingUses = uses;
    // The level travels as text inside CustomData. Without one CustomData stays unset, and that
    // absence is what ParsePlayfabItem reads as level 1 further down.
    if (level)
        item.CustomData = std::map<std::string, std::string>{{"level", *level}};
    return item;
}
} // namespace

// The caches alone: no service, and no client to send through.
class InventoryCache : public BackendOps {
protected:
    InventoryCache() { BuildPlayFabObject(); }
};

// Traced for stacks 4 and 5: removing 6 empties the first, which leaves the list, and takes the
// other 2 from the second, so 3 remain. Removing 10 exceeds their sum of 9, so both stay as they
// were and both are logged. A removal is therefore paid in full or not at all.
TEST_F(InventoryCache, RemovingAQuantityTakesFromTheStacksInOrderUntilItIsUsedUp) {
    struct Case {
        const char* name;
        std::vector<std::optional<int>> stacks;
        int quantity;
        std::vector<std::optional<int>> left; // the stacks still cached
        // Expected log lines, one for each counted stack when the sum is too small.
        std::size_t errors;
    } cases[] = {
        {"a whole stack leaves the cache", {3}, 3, {}, 0},
        {"a short stack is left alone", {2}, 3, {2}, 1},
        {"two stacks: the first is emptied, the second pays the rest", {4, 5}, 6, {3}, 0},
        {"two stacks holding too little together", {4, 5}, 10, {4, 5}, 2},
        {"a stack without uses is skipped", {std::nullopt, 5}, 2, {std::nullopt, 3}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The captured log is shared by the cases, so lines of an earlier case would spoil the
        // count.
        log.Clear();
        // An item of another id stands first with 9 uses. Finding it at the front with 9
        // afterwards shows that the removal matched on the item id.
        userInventory.itemInstances = {Item("other", "part-mod-speed", "part-mod", 9)};
        for (std::size_t i = 0; i < c.stacks.size(); ++i)
            userInventory.itemInstances.push_back(
                Item("stack-" + std::to_string(i), "part-hull-mini", "part-hull", c.stacks[i]));
        inventory->RemoveItemQuantity("part-hull-mini", c.quantity);
        std::vector<std::optional<int>> left;
        for (const auto& item : userInventory.itemInstances)
            if (item.ItemId == "part-hull-mini")
                left.push_back(item.RemainingUses);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(userInventory.itemInstances.front().RemainingUses, 9);
        EXPECT_EQ(log.lines().size(), c.errors);
        if (c.errors) {
            // The dereference of the first stack relies on the error cases starting with a counted
            // stack; the case with an uncounted first stack expects no error.
            EXPECT_EQ(log.lines().front().Text,
                      "Trying to remove " + std::to_string(c.quantity) +
                          " uses from item with instanceId: stack-0 - remainingUses: " +
                          std::to_string(*c.stacks.front()));
        }
    }
}

TEST_F(InventoryCache, CachedQueriesAnswerBeforeReturning) {
    userInventory.itemInstances = {Item("a", "hull-mini", "hull"),
                                   Item("b", "part-hull-mini", "part-hull", 12),
                                   Item("c", "chest-common-arena-1", "chest")};
    // Holds an address and not a copy, so that the comparison can tell the cache itself from an
    // equal list.
    const PlayFabInventory::Instances* all = nullptr;
    // An empty class list asks for the whole cache.
    inventory->GetInstancesByClasses(
        {}, [&](const auto& list) { all = &list; }, {}, true);
    EXPECT_EQ(all, &userInventory.itemInstances); // the cache itself
    std::vector<std::string> ids;
    inventory->GetInstancesByClasses(
        {"chest", "hull"},
        [&](const auto& list) {
            for (const auto& i : list)
                ids.push_back(i.ItemInstanceId);
        },
        {}, true);
    // The answer follows the order of the cache, a before c, although chest was asked for before
    // hull.
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(inventory->GetItemAmountByItemId("part-hull-mini"), 1); // a stack counts once
    bool missing = false;
    inventory->GetItemById(
        "hull-mini", [](const CatalogItem&) { ADD_FAILURE(); }, [&] { missing = true; });
    EXPECT_TRUE(missing); // no catalog fetched yet

    // The instance id "a" is already cached, so the entry is replaced where it stands. The same
    // call also refreshes the hull record, whose level becomes 2.
    inventory->AddOrUpdateItem(Item("a", "hull-mini", "hull", std::nullopt, "2"));
    EXPECT_EQ(userInventory.itemInstances.front().CustomData->at("level"), "2"); // kept its place
    EXPECT_EQ(records.metaHullInstances.at("a").Level, 2);
}

TEST_F(InventoryCache, ParsingGivesEachClassItsRecord) {
    // The parts have to be cached before the hull is parsed, because the record's NumberOfParts of
    // 7 is taken from this stack.
    userInventory.itemInstances = {Item("parts", "part-hull-mini", "part-hull", 7)};
    inventory->ParsePlayfabItem(Item("hull-1", "hull-mini", "hull"));
    const auto& fresh = records.metaHullInstances.at("hull-1");
    EXPECT_EQ(fresh.Level, 1);
    EXPECT_EQ(fresh.NumberOfParts, 7);
    EXPECT_EQ(fresh.CraftInfo, *tables.craft.Find(1, "hull-mini"));
    EXPECT_EQ(fresh.CurrentGameShapeInfo, tables.gameShapes.map.at("hull-mini"));

    // The number of craft levels doubles as the highest hull level. A hull at that level has no
    // next shape, so its record repeats the current one, and its craft row is the one stored under
    // 0.
    const int top = static_cast<int>(tables.craft.map.size());
    inventory->ParsePlayfabItem(Item("hull-top", "hull-mini", "hull", std::nullopt, std::to_string(top)));
    const auto& maxed = records.metaHullInstances.at("hull-top");
    EXPECT_TRUE(maxed.IsMaxLevel);
    EXPECT_EQ(maxed.NextMetaShapeInfo, maxed.CurrentMetaShapeInfo);
    EXPECT_EQ(maxed.CraftInfo, *tables.craft.Find(0, "hull-mini"));

    inventory->ParsePlayfabItem(Item("mods", "part-mod-speed", "part-mod", 4));
    EXPECT_EQ(records.metaPartModInstances.at("mods").ProductItemId, "mod-speed");
    // The same instance with no uses left removes the record that the previous parse made.
    inventory->ParsePlayfabItem(Item("mods", "part-mod-speed", "part-mod", 0));
    EXPECT_FALSE(records.metaPartModInstances.contains("mods"));

    inventory->ParsePlayfabItem(Item("box", "chest-common-arena-1", "chest"));
    // The two hull records are hull-1 and hull-top, so the chest added none of its own.
    EXPECT_TRUE(records.metaHullInstances.size() == 2 && records.metaMaterialInstances.empty());
}

// The limit depends on the class: 4 hulls still allow a craft and 5 do not, while for mods the
// step lies between 9 and 10. Parts pass even with 40 entries.
TEST_F(InventoryCache, ACraftAtTheLimitFailsAtOnceWithoutARequest) {
    struct Case {
        const char* itemId;
        const char* itemClass;
        int owned;
        bool allowed;
    } cases[] = {{"hull-mini", "hull", 4, true},           {"hull-mini", "hull", 5, false},
                 {"skill-common", "skill", 5, false},      {"mod-speed", "mod", 9, true},
                 {"mod-speed", "mod", 10, false},          {"hull-tri", "hull", 0, true},
                 {"part-hull-mini", "part-hull", 40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.itemId) + " x" + std::to_string(c.owned));
        userInventory.itemInstances.clear();
        // Ownership is counted in list entries, so the loop adds separate instances and not one
        // stack with many uses.
        for (int i = 0; i < c.owned; ++i)
            userInventory.itemInstances.push_back(Item("i" + std::to_string(i), c.itemId, c.itemClass));
        EXPECT_EQ(crafting->CanCraft(c.itemId), c.allowed);
        // An allowed craft would go on to send a request, and this fixture has no client for it.
        if (c.allowed)
            continue;
        std::optional<Code> failure;
        crafting->CraftItem(
            c.itemId, {}, [&](Code code) { failure = code; }, {}, false);
        EXPECT_EQ(failure, Code::ItemExceededLimit); // before returning, and the unset client is never asked
    }
}

// Numbers may come as JSON numbers or as text, so 900 and "900" both give 900 ms. A fraction is
// refused for RemainingTime but accepted for RewardedTime, and a missing RemainingTime fails the
// whole answer.
TEST(KeyResponse, ValuesAreReadFromTheirText) {
    struct Case {
        const char* json;
        bool ok;
        std::chrono::milliseconds next;
    } cases[] = {
        {R"({"TotalKeys":2,"MaxKeys":3,"RemainingTime":900,"KeyInterval":10800000,"RewardedTime":3600})",
         true, std::chrono::milliseconds(900)},
        {R"({"TotalKeys":"2","MaxKeys":"3","RemainingTime":"900","KeyInterval":"10","RewardedTime":"0.5"})",
         true, std::chrono::milliseconds(900)},
        {R"({"TotalKeys":2,"MaxKeys":3,"RemainingTime":900.5,"KeyInterval":10,"RewardedTime":1})", false, {}},
        {R"({"TotalKeys":2,"MaxKeys":3,"KeyInterval":10,"RewardedTime":1})", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The four texts are valid JSON, so a refusal comes from ParseUpdateKeysResponse and not
        // from the parser before it.
        auto parsed = PlayFabKeys::ParseUpdateKeysResponse(Platform::JsonValue::Parse(c.json).value());
        ASSERT_EQ(parsed.ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(parsed->NextKey, c.next);
            EXPECT_EQ(parsed->Keys, 2);
        }
    }
}

TEST(ErrorCodes, NamesAndNumbers) {
    EXPECT_EQ(ParseErrorCode("InsufficientKeys"), Code::InsufficientKeys);
    EXPECT_EQ(ParseErrorCode("4003"), Code::InsufficientKeys);
    // An unlisted number is kept as a code, although it has no name to print.
    EXPECT_EQ(ParseErrorCode("9999"), static_cast<Code>(9999));
    EXPECT_FALSE(ErrorCodeName(static_cast<Code>(9999)));
    EXPECT_FALSE(ParseErrorCode("insufficientkeys")); // names are exact
    EXPECT_FALSE(ParseErrorCode("oops"));
    // Too large for a 32-bit integer, whose maximum is 2147483647, so the result is empty and not
    // a wrapped number.
    EXPECT_FALSE(ParseErrorCode("99999999999"));
}

TEST(Ranking, DoubleEntriesAreRemovedInOrder) {
    using Entry = Platform::Backend::PlayerLeaderboardEntry;
    // The two entries for b differ in their fourth value, 4 against 1, yet b is removed, so a
    // match does not need equal entries. The entries that stay keep their order.
    std::vector<Entry> list{{"a", "", 9, 3, {}}, {"b", "", 8, 4, {}}, {"c", "", 7, 5, {}}};
    auto kept = PlayFabRanking::RemoveDoubleEntryFromList(list, {{"b", "", 8, 1, {}}});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].PlayFabId, "a");
    EXPECT_EQ(kept[1].PlayFabId, "c");
}
