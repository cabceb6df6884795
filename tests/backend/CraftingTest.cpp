/*
 * Runs crafts and upgrades against a local backend and checks that the cached inventory, the
 * derived records, the balances and the broadcast events end up where the server's do. Each test
 * starts the service, logs in, begins one asynchronous operation at a time and pumps until a
 * callback has stored its answer. Refused and unreachable calls are compared with copies taken
 * beforehand, since they must leave the local state as it was.
 */
#include "tests/support/BackendOpsFixture.h"

using namespace Nimbrel;
using namespace Nimbrel::PlayFab;
using namespace Nimbrel::DataModels;
using Code = NimbrelPlayFabErrorCode;

namespace {
// Finds the key of the first part record, in key order, that has the given item id. The result is
// empty when there is none. Callers assert on that first, because looking up an empty key with []
// would quietly insert a default record.
template <class Part>
std::string PartIdOf(const std::map<std::string, Part>& parts, const std::string& itemId) {
    for (const auto& [id, part] : parts)
        if (part.ItemId == itemId)
            return id;
    return {};
}
} // namespace

class Crafting : public BackendOps {
protected:
    // The cache, the balances and the server's inventory tell the same story.
    void ExpectInLineWithServer() {
        auto server = ServerInventory();
        EXPECT_EQ(Holdings(userInventory.itemInstances), Holdings(server.Inventory));
        EXPECT_EQ(playerInfo.Currency("GO"), server.VirtualCurrency["GO"]);
    }
    // The instance id of the hull in the first deck slot, which is also its key in the hull
    // records. With an empty deck at() throws.
    std::string HullMiniOfSlot0() const { return userDeck.deck.nimbs.at(0).shapeInstanceId; }
};

// Follows the gold and the parts through three steps. The craft and the upgrade each take 200 gold
// and 10 parts, so the parts go from 22 to 12 to 2, and the third request has too few left.
TEST_F(Crafting, ACraftAndAnUpgradeChangeGoldPartsAndRecordsExactlyAsTheServerDid) {
    StartService();
    LoginAndLoad("craft-records",
                 R"({"items":["part-hull-mini","part-hull-mini","part-hull-mini","part-hull-mini",
        "part-hull-mini","part-hull-mini","part-hull-mini","part-hull-mini","part-hull-mini","part-hull-mini"],
        "gold":1000})");
    ExpectInLineWithServer();
    const int uiGold = playerInfo.UiCurrency("GO");
    const int gold = playerInfo.Currency("GO");
    const std::string partId = PartIdOf(records.metaPartHullInstances, "part-hull-mini");
    ASSERT_FALSE(partId.empty());
    // Ten parts are granted at the login above, so the other twelve belong to the account already.
    ASSERT_EQ(records.metaPartHullInstances[partId].NumberOfParts, 22);

    // The first craft of the player is the tutorial's.
    std::optional<std::pair<MetaHullPartInstance, MetaHullInstance>> crafted;
    crafting->CraftHull(
        records.metaPartHullInstances[partId],
        [&](const MetaHullPartInstance& part, const MetaHullInstance& hull) { crafted.emplace(part, hull); },
        [&](Code code) { ADD_FAILURE() << "craft failed: " << static_cast<int>(code); });
    // The answer comes through a callback, so nothing below holds until it has run. The assertion
    // also guards the optional, which must not be dereferenced while empty.
    ASSERT_TRUE(Pump([&] { return crafted.has_value(); }));
    ExpectInLineWithServer();
    EXPECT_EQ(playerInfo.Currency("GO"), gold - 200);
    // The balance for display is kept apart from the real one: the craft lowers the latter by 200
    // and leaves this one alone.
    EXPECT_EQ(playerInfo.UiCurrency("GO"), uiGold);
    EXPECT_EQ(crafted->first.NumberOfParts, 12);
    EXPECT_EQ(records.metaPartHullInstances[partId].NumberOfParts, 12);
    EXPECT_EQ(FirstCached("part-hull-mini")->RemainingUses, 12);
    EXPECT_EQ(crafted->second.ItemId, "hull-mini");
    EXPECT_EQ(crafted->second.Level, 1);
    EXPECT_EQ(records.metaHullInstances.at(crafted->second.ItemInstanceId), crafted->second);
    // Each hull record carries its own copy of the part count, so one craft has to refresh all
    // hulls of that kind, not just the new one. The deck holds a further copy, checked below.
    for (const auto& [id, hull] : records.metaHullInstances)
        if (hull.ItemId == "hull-mini") {
            EXPECT_EQ(hull.NumberOfParts, 12) << id;
        }
    EXPECT_EQ(userDeck.metaNimbrelInstances.at(0).HullInstance.NumberOfParts, 12);
    EXPECT_EQ(*playerInfo.tutorialsCompleted, std::vector<std::string>{"TutorialCraft"});
    auto events = EventsNamed("game_resource_update");
    // The hull gained and the parts spent are the second and third events, so their order counts
    // too. All values are text. The new total of 2 is the hull already owned plus the crafted one.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1], (Params{{"name", "hull-mini"},
                                 {"type", "equipable"},
                                 {"subtype", "hull"},
                                 {"amount", "1"},
                                 {"new_total", "2"},
                                 {"context", "undefined"},
                                 {"location", "undefined"},
                                 {"value", "level-1"}}));
    EXPECT_EQ(events[2], (Params{{"name", "part-hull-mini"},
                                 {"type", "material"},
                                 {"subtype", "part-hull"},
                                 {"amount", "-10"},
                                 {"new_total", "12"},
                                 {"context", "undefined"},
                                 {"location", "undefined"},
                                 {"value", "null"}}));

    // Upgrading the equipped hull from level 1 to 2.
    std::optional<std::pair<MetaHullPartInstance, MetaHullInstance>> upgraded;
    // The hull to upgrade is found through the deck, so that the equipped slot and the deck's own
    // copy of the hull can be checked afterwards.
    crafting->UpgradeHull(
        records.metaHullInstances.at(HullMiniOfSlot0()),
        [&](const MetaHullPartInstance& part, const MetaHullInstance& hull) { upgraded.emplace(part, hull); },
        [&](Code code) { ADD_FAILURE() << "upgrade failed: " << static_cast<int>(code); });
    ASSERT_TRUE(Pump([&] { return upgraded.has_value(); }));
    ExpectInLineWithServer();
    EXPECT_EQ(playerInfo.Currency("GO"), gold - 400);
    EXPECT_EQ(upgraded->first.NumberOfParts, 2);
    const MetaHullInstance& hull = records.metaHullInstances.at(HullMiniOfSlot0());
    EXPECT_EQ(hull, upgraded->second);
    EXPECT_EQ(hull.Level, 2);
    EXPECT_FALSE(hull.IsMaxLevel);
    // The craft table is searched by the hull's level, but the shapes start one lower: a hull at
    // level 2 has shape 1 as its current one and shape 2 as its next.
    EXPECT_EQ(hull.CraftInfo, *tables.craft.Find(2, "hull-mini"));
    EXPECT_EQ(hull.CurrentMetaShapeInfo, *tables.metaShapes.Find(1, "hull-mini"));
    EXPECT_EQ(hull.NextMetaShapeInfo, *tables.metaShapes.Find(2, "hull-mini"));
    EXPECT_EQ(hull.EquippedSlot, 0);
    EXPECT_EQ(userDeck.metaNimbrelInstances.at(0).HullInstance, hull);
    // The cached item keeps its level as text in its custom data, while the record holds a number.
    // Both have to move to 2.
    EXPECT_EQ(inventory->GetItemInstance(HullMiniOfSlot0())->CustomData->at("level"), "2");

    // With the tutorial done the plain craft is asked; the server refuses it for want of parts
    // and nothing changes here.
    const auto cacheBefore = userInventory.itemInstances;
    const auto hullsBefore = records.metaHullInstances;
    const auto partsBefore = records.metaPartHullInstances;
    const int goldBefore = playerInfo.Currency("GO");
    std::optional<Code> refused;
    crafting->CraftHull(
        records.metaPartHullInstances[partId], [&](const auto&, const auto&) { ADD_FAILURE() << "crafted"; },
        [&](Code code) { refused = code; });
    ASSERT_TRUE(Pump([&] { return refused.has_value(); }));
    EXPECT_EQ(*refused, Code::InsufficientResources);
    EXPECT_EQ(userInventory.itemInstances, cacheBefore);
    EXPECT_EQ(records.metaHullInstances, hullsBefore);
    EXPECT_EQ(records.metaPartHullInstances, partsBefore);
    EXPECT_EQ(playerInfo.Currency("GO"), goldBefore);
    ExpectInLineWithServer();
}

TEST_F(Crafting, AnUnreachableServerDuringAnUpgradeIsAGenericErrorAndChangesNothing) {
    StartService();
    LoginAndLoad("craft-offline");
    const auto cacheBefore = userInventory.itemInstances;
    const auto hullsBefore = records.metaHullInstances;
    const int goldBefore = playerInfo.Currency("GO");
    // Set only after the login, so that loading the account succeeds and the upgrade is the call
    // that loses its connection.
    service->SetFault("ExecuteCloudScript", {NimbrelBackend::FaultKind::DropConnection});
    std::optional<Code> failed;
    crafting->UpgradeHull(
        records.metaHullInstances.at(HullMiniOfSlot0()), [&](const auto&, const auto&) { ADD_FAILURE(); },
        [&](Code code) { failed = code; });
    ASSERT_TRUE(Pump([&] { return failed.has_value(); }));
    // No answer arrived, so there is no server code to pass on and the caller gets the generic
    // one.
    EXPECT_EQ(*failed, Code::GenericError);
    EXPECT_EQ(userInventory.itemInstances, cacheBefore);
    EXPECT_EQ(records.metaHullInstances, hullsBefore);
    EXPECT_EQ(playerInfo.Currency("GO"), goldBefore);
}

// A title whose craft makes two copies at once.
TEST_F(Crafting, EveryCraftedInstanceEntersTheCache) {
    // Keeps the original handler and replaces it with one that calls it twice and joins both lists
    // of crafted items. If either call is refused, that refusal is returned as it is, so the parts
    // and the gold have to cover two crafts.
    StartService(R"JS(
var singleCraft = handlers.CraftItem;
handlers.CraftItem = function (args) {
    var a = singleCraft(args);
    if (!a.Success) return a;
    var b = singleCraft(args);
    if (!b.Success) return b;
    return { Success: true, itemsCrafted: a.itemsCrafted.concat(b.itemsCrafted) };
};
)JS");
    LoginAndLoad("craft-twice",
                 R"({"items":["part-mod-speed","part-mod-speed","part-mod-speed","part-mod-speed",
        "part-mod-speed"],"gold":500})");
    // Marks the craft tutorial as done on this side, so that the plain craft is requested. The
    // script above replaces only that handler.
    playerInfo.tutorialsCompleted = std::vector<std::string>{"TutorialCraft"};
    const std::string partId = PartIdOf(records.metaPartModInstances, "part-mod-speed");
    ASSERT_FALSE(partId.empty());
    bool done = false;
    crafting->CraftMod(
        records.metaPartModInstances[partId], [&](const auto&, const auto&) { done = true; },
        [&](Code code) { ADD_FAILURE() << static_cast<int>(code); });
    ASSERT_TRUE(Pump([&] { return done; }));
    // One owned before plus the two just crafted. Taking only the first entry of the answer would
    // give 2.
    EXPECT_EQ(inventory->GetItemAmountByItemId("mod-speed"), 3);
    int modRecords = 0;
    // Checks both directions: each mod record needs an instance in the cache, and the number of
    // records has to agree with the cache's amount.
    for (const auto& [id, mod] : records.metaModInstances) {
        modRecords += mod.ItemId == "mod-speed" ? 1 : 0;
        EXPECT_NE(inventory->GetItemInstance(id), nullptr) << id;
    }
    EXPECT_EQ(modRecords, 3);
    // Counts on the server as well, so that the cache and the records cannot merely agree with
    // each other.
    auto server = ServerInventory();
    int serverMods = 0;
    for (const auto& item : server.Inventory)
        serverMods += item.ItemId == "mod-speed" ? 1 : 0;
    EXPECT_EQ(serverMods, 3);
}
