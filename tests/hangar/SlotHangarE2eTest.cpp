/*
 * Plays the slot hangar by taps against the real backend and, after each step, compares what the
 * screen shows, what the game's own copies hold and what the server stores. Each test signs in its
 * own player through Open, enters the editor by tapping a slot tile, then follows its taps with
 * Idle, because a tap only starts work that later frames and server answers finish. Steps within a
 * test build on each other, so weights, gold and part counts expected late on are sums of what
 * came before.
 */
#include "data/DeckReader.h"
#include "engine/Button.h"
#include "hangar/common/CraftAnimation.h"
#include "hangar/slot/CardView.h"
#include "hangar/slot/InventoryView.h"
#include "hangar/slot/PopupView.h"
#include "tests/hangar/SlotHangarFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using namespace Nimbrel;
using namespace std::chrono_literals;

// Balloons and mods to spare, ten more hull parts and gold for a craft and an upgrade.
constexpr const char* kGrant = R"({"items":["skill-line-sight","mod-ammo","mod-tiles",
    "part-hull-mini","part-hull-mini","part-hull-mini","part-hull-mini","part-hull-mini",
    "part-hull-mini","part-hull-mini","part-hull-mini","part-hull-mini","part-hull-mini"],"gold":1000})";

// StoredEntry asks the server, while Weight and Gold read the labels on screen, so a test can tell
// a saved change from one that is merely displayed.
class SlotHangarRoad : public SlotHangarFixture {
protected:
    // The stored deck's entry of that slot.
    NimbrelServer::Nimbrel StoredEntry(int slot) {
        auto deck = NimbrelServer::DeckReader::ParseNewDeck(StoredDeck());
        EXPECT_TRUE(deck.ok());
        // EXPECT does not stop the function, so a deck that failed to parse must be kept from
        // being dereferenced here.
        if (deck.ok())
            for (const auto& entry : deck->nimbs)
                if (entry.equipedSlot == slot)
                    return entry;
        // A fatal assertion cannot be used in a function that returns a value, so a missing slot
        // is recorded as a failure and an empty entry handed back.
        ADD_FAILURE() << "no stored entry for slot " << slot;
        return {};
    }
    std::string Weight() const { return Text("HangarDetails", "WeightBar/Weight"); }
    std::string Gold() const { return Text("HangarDetails", "TopBar/Gold"); }
    void AwaitMessageGone() {
        // Nothing polls here: the 3.2 s must outlast the time a message stays up.
        runtime->RunFor(3.2);
        ASSERT_FALSE(MessageShowing());
    }
};

TEST_F(SlotHangarRoad, EquipsUnequipsAndRefusesAnOverweightModEachSavedOnTheServerAtOnce) {
    Open("hangar-equip", kGrant);
    // The second tile: hull-line carrying sharksaw, as a new player's deck has it.
    TapPath("Hangar", "Slot2");
    ASSERT_TRUE(Idle());
    // Tiles are named from 1 but slots are indexed from 0, so Slot2 is index 1 here, in
    // StoredEntry and in EquippedSlot.
    ASSERT_EQ(Editor().currentSlotIndex(), 1);
    EXPECT_FALSE(log.Contains("required reference")) << "the shipped screens bind every widget";
    EXPECT_EQ(Weight(), "5/10");

    // The ids are copied before anything is tapped, so later steps still have the balloon's id
    // once it has left the slot.
    const std::string sharksaw = userDeck.metaNimbrelInstances.at(1).SkillInstance.ItemInstanceId;
    const std::string lineSight = IdOf(records.metaSkillInstances, "skill-line-sight");
    const std::string ammo = IdOf(records.metaModInstances, "mod-ammo");
    const std::string tiles = IdOf(records.metaModInstances, "mod-tiles");

    // The popup offers Unequip only for what this slot carries.
    TapCard(sharksaw);
    EXPECT_FALSE(Root("HangarDetails")->Find("Popup/Panel/EquipButton")->activeSelf());
    TapPopup("UnequipButton");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Weight(), "0/10");
    // The same change is looked for in the stored deck, in the item's record and on its card; -1
    // means equipped nowhere.
    EXPECT_EQ(StoredEntry(1).balloonInstanceId, "");
    EXPECT_EQ(records.metaSkillInstances.at(sharksaw).EquippedSlot, -1);
    EXPECT_EQ(Editor()._inventoryView->CardOf(sharksaw)->equipedSlot(), -1);

    TapCard(lineSight);
    EXPECT_FALSE(Root("HangarDetails")->Find("Popup/Panel/UnequipButton")->activeSelf());
    TapPopup("EquipButton");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(StoredEntry(1).balloonInstanceId, lineSight);
    // The emptied slot weighed 0, so this balloon alone accounts for 4.
    EXPECT_EQ(Weight(), "4/10");

    TapCard(ammo);
    TapPopup("EquipButton");
    ASSERT_TRUE(Idle());
    // 4 for the balloon plus 3 for the ammo mod.
    EXPECT_EQ(Weight(), "7/10");
    EXPECT_EQ(StoredEntry(1).modifiers, std::vector<std::string>{ammo});
    EXPECT_EQ(userDeck.metaNimbrelInstances.at(1).Modifiers.at(0).ItemInstanceId, ammo);

    // 7 + 4 on a capacity of 10: refused on the device, nothing sent.
    const std::string before = StoredDeck();
    TapCard(tiles);
    TapPopup("EquipButton");
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(MessageShowing());
    EXPECT_EQ(MessageTerm(), "hangar_alert-hull-overweight");
    // The whole stored text is compared, so a change to another slot would show up as well.
    EXPECT_EQ(StoredDeck(), before);
    EXPECT_EQ(Weight(), "7/10");
    AwaitMessageGone();

    TapCard(ammo);
    TapPopup("UnequipButton");
    ASSERT_TRUE(Idle());
    // Only the mod's 3 comes off: 7 - 3 = 4, with the balloon still in place.
    EXPECT_EQ(Weight(), "4/10");
    EXPECT_TRUE(StoredEntry(1).modifiers.empty());
    EXPECT_EQ(records.metaModInstances.at(ammo).EquippedSlot, -1);
}

TEST_F(SlotHangarRoad, CraftsAndUpgradesOnTheServerAndCollectsTheDisplayedGoldAfterTheResult) {
    Open("hangar-craft", kGrant);
    TapPath("Hangar", "Slot1");
    ASSERT_TRUE(Idle());
    // The starting gold is kept as the base, so every later check is an offset from it: 200 for
    // the craft, 400 once the upgrade is paid too.
    const int gold = playerInfo.Currency("GO");
    ASSERT_EQ(Gold(), std::to_string(gold));
    const std::string partId = IdOf(records.metaPartHullInstances, "part-hull-mini");
    // Ten parts come from the grant and twelve were there already. The craft and the upgrade take
    // ten each: 22, 12, then 2.
    ASSERT_EQ(records.metaPartHullInstances.at(partId).NumberOfParts, 22);

    TapCard(partId);
    TapPopup("CraftModule/ActionButton");
    ASSERT_TRUE(Idle());
    // This overload of Open signs nobody in; it asks whether that scene is loaded.
    ASSERT_TRUE(Open(SceneName::CRAFT_ANIMATION));
    auto* result = control->GetScene<Hangar::CraftAnimation>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->context->itemId, "hull-mini");
    EXPECT_EQ(result->context->type, "HULL");
    EXPECT_FALSE(result->context->isUpgrade);
    // Paid on the server; the top bar waits for the collect.
    auto server = ServerInventory();
    EXPECT_EQ(server.VirtualCurrency["GO"], gold - 200);
    EXPECT_EQ(playerInfo.Currency("GO"), gold - 200);
    // The balance has already dropped, but the label must keep the old amount until Collect is
    // tapped.
    EXPECT_EQ(Gold(), std::to_string(gold));
    EXPECT_EQ(records.metaPartHullInstances.at(partId).NumberOfParts, 12);

    TapPath("CraftAnimation", "CollectButton");
    ASSERT_TRUE(Idle());
    // Gives the result scene time to close and the displayed gold time to reach the new balance
    // before both are checked.
    runtime->RunFor(2.0);
    EXPECT_FALSE(Open(SceneName::CRAFT_ANIMATION));
    EXPECT_EQ(Gold(), std::to_string(gold - 200));
    EXPECT_EQ(playerInfo.UiCurrency("GO"), gold - 200);
    // The popup reopens on the new hull, free, so it offers Equip.
    auto& popup = *Editor()._popupView;
    ASSERT_TRUE(popup.gameObject().activeSelf());
    EXPECT_EQ(popup.currentPopup(), Hangar::LIST_TYPE::HULL);
    EXPECT_TRUE(popup._buttonEquip->gameObject().activeSelf());
    int minis = 0;
    for (const auto& [id, hull] : records.metaHullInstances)
        minis += hull.ItemId == "hull-mini";
    // A craft adds a separate instance beside the hull already owned instead of changing that one.
    EXPECT_EQ(minis, 2);

    // The popup now shows a hull and not its parts, so the same button upgrades.
    TapPopup("CraftModule/ActionButton");
    ASSERT_TRUE(Idle());
    // Fetched again, since the earlier result scene has closed and its pointer must not be reused.
    result = control->GetScene<Hangar::CraftAnimation>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->context->isUpgrade);
    EXPECT_EQ(result->context->itemLevel, 2);
    TapPath("CraftAnimation", "CollectButton");
    ASSERT_TRUE(Idle());
    runtime->RunFor(2.0);
    EXPECT_EQ(Gold(), std::to_string(gold - 400));
    EXPECT_EQ(Text("HangarDetails", "Popup/Panel/Subtitle"), Translated("level") + " 2");
    server = ServerInventory();
    EXPECT_EQ(server.VirtualCurrency["GO"], gold - 400);
    int upgraded = 0;
    // The level is stored as text in optional custom data, so presence and key are checked before
    // the value is read. Exactly one of the two hulls may have reached level 2.
    for (const auto& item : server.Inventory)
        if (item.ItemId == "hull-mini" && item.CustomData && item.CustomData->contains("level") &&
            item.CustomData->at("level") == "2")
            ++upgraded;
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(records.metaPartHullInstances.at(partId).NumberOfParts, 2);
    // Two parts are left, so their card has to stay in the list.
    EXPECT_NE(Editor()._inventoryView->CardOf(partId), nullptr);

    // Two parts left of ten: the server refuses the next upgrade and nothing changes.
    const auto cards = Editor()._inventoryView->cardOrderList().size();
    TapPopup("CraftModule/ActionButton");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(MessageTerm(), "feedback-lack-of-parts");
    EXPECT_FALSE(Open(SceneName::CRAFT_ANIMATION));
    EXPECT_EQ(ServerInventory().VirtualCurrency["GO"], gold - 400);
    EXPECT_EQ(Editor()._inventoryView->cardOrderList().size(), cards);
}

// Every hull, balloon and mod the catalog ships, and a part of each: the popup of each card, a
// part's showing what it builds, describes the item with its values filled in.
TEST_F(SlotHangarRoad, EveryShippedItemsPopupDescribesItWithItsValues) {
    std::ifstream in(std::string(NIMBREL_BACKEND_CONTENT) + "/catalog.json");
    // With exceptions turned off, a missing or broken catalog gives a discarded value, which the
    // is_object check then catches.
    const auto shipped = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(shipped.is_object());
    struct Shown {
        std::string itemId;
        std::string describes; // the item whose description the popup shows
    };
    std::vector<Shown> shown;
    nlohmann::json grant = {{"items", nlohmann::json::array()}};
    // The item class decides what is tested: a hull, skill or mod describes itself, while a part
    // describes what it builds, so part-hull-mini loses its five-character prefix and expects the
    // text of hull-mini. Other classes are neither granted nor checked.
    for (const auto& item : shipped["Catalog"]) {
        const std::string id = item["ItemId"], itemClass = item["ItemClass"];
        if (itemClass == "hull" || itemClass == "skill" || itemClass == "mod")
            shown.push_back({id, id});
        else if (itemClass.starts_with("part-"))
            shown.push_back({id, id.substr(5)});
        else
            continue;
        grant["items"].push_back(id);
    }
    // Ten items and ten parts. The exact count keeps the loop below from passing on a list that
    // came out short or empty.
    ASSERT_EQ(shown.size(), 20u) << "three hulls, three balloons, four mods and their parts";
    Open("hangar-descriptions", grant.dump());
    TapPath("Hangar", "Slot1");
    ASSERT_TRUE(Idle());

    // IdOf gives an empty string for a kind that does not hold the item, so the first non-empty
    // result is the instance to tap.
    auto instanceOf = [&](const std::string& itemId) {
        for (const std::string& id :
             {IdOf(records.metaHullInstances, itemId), IdOf(records.metaSkillInstances, itemId),
              IdOf(records.metaModInstances, itemId), IdOf(records.metaPartHullInstances, itemId),
              IdOf(records.metaPartSkillInstances, itemId), IdOf(records.metaPartModInstances, itemId)})
            if (!id.empty())
                return id;
        return std::string();
    };
    for (const auto& item : shown) {
        SCOPED_TRACE(item.itemId);
        const std::string instance = instanceOf(item.itemId);
        ASSERT_FALSE(instance.empty());
        // Cleared for each item, so an error found below belongs to this card.
        log.Clear();
        TapCard(instance);
        const std::string text = Text("HangarDetails", "Popup/Panel/Description");
        const std::string term = "item-" + item.describes + "-description";
        // Translated returns this marker for an unknown term, so the check proves that the text
        // exists in the tables; the next one proves that the popup does not show the bare term.
        EXPECT_NE(Translated(term), "<no " + term + ">");
        EXPECT_NE(text, term);
        EXPECT_EQ(text.find("***"), std::string::npos) << text;
        EXPECT_NE(text.find("<color="), std::string::npos) << "a value filled in: " << text;
        for (const auto& line : log.lines())
            EXPECT_NE(line.Level, Engine::LogLevel::Error) << "every placeholder resolves: " << line.Text;
        // Taps go to screen points, so an open popup could catch the one meant for the next card.
        TapPopup("BackButton");
    }
}

TEST_F(SlotHangarRoad, AFailedDeckSaveChangesNothingOnTheDeviceAndSaysSo) {
    Open("hangar-save-fails", kGrant);
    TapPath("Hangar", "Slot2");
    ASSERT_TRUE(Idle());
    // These are full copies, not references, so they keep the state before the tap for the
    // comparisons at the end.
    const auto deckBefore = userDeck.deck;
    const auto nimbrelsBefore = userDeck.metaNimbrelInstances;
    const auto skillsBefore = records.metaSkillInstances;
    const std::string sharksaw = userDeck.metaNimbrelInstances.at(1).SkillInstance.ItemInstanceId;

    // Set only after sign-in and loading are over, so the dropped connection hits the save that
    // the unequip sends.
    service->SetFault("ExecuteCloudScript", {NimbrelBackend::FaultKind::DropConnection});
    TapCard(sharksaw);
    TapPopup("UnequipButton");
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(MessageShowing());
    EXPECT_EQ(MessageTerm(), "ERROR_COULDNT_CONNECT_TO_SERVER");
    EXPECT_EQ(userDeck.deck, deckBefore);
    EXPECT_EQ(userDeck.metaNimbrelInstances, nimbrelsBefore);
    EXPECT_EQ(records.metaSkillInstances, skillsBefore);
    // The editor must not run ahead of the save either: its nimbrel, the weight and the card's
    // slot all still include the balloon.
    EXPECT_EQ(Editor().currentNimbrel(), nimbrelsBefore.at(1));
    EXPECT_EQ(Weight(), "5/10");
    EXPECT_EQ(Editor()._inventoryView->CardOf(sharksaw)->equipedSlot(), 1);
}

} // namespace
