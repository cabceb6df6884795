/*
 * Drives the hangar's item popup with records at chosen levels and compares what it shows with
 * literal strings. SetUp taps the way to the first slot's editor and takes the popup from it. A
 * test then builds a record, either through AtLevel, which fills level, cost and statistics from
 * the title's tables, or straight from the fixture's records, and hands it to Populate with the
 * editor's slot. Row, Cost and Parts read the result back as text. Within a test the cases share
 * one popup, so each Populate has to overwrite what the previous case left on screen.
 */
#include "backend/ItemLevels.h"
#include "backend/PlayFabDataAssets.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "engine/Text.h"
#include "hangar/slot/ButtonLabelCurrency.h"
#include "hangar/slot/CardView.h"
#include "hangar/slot/CardViewProperties.h"
#include "hangar/slot/HangarAdvancedContentView.h"
#include "hangar/slot/PopupView.h"
#include "home/items/ItemQuantityView.h"
#include "tests/hangar/SlotHangarFixture.h"

namespace {

using namespace Nimbrel;
using namespace Nimbrel::DataModels;
using Nimbrel::PlayFab::ItemLevels;

class ItemPopup : public SlotHangarFixture {
protected:
    // The popup is switched on directly instead of by tapping a card, so Populate is the sole
    // source of its content. A failed ASSERT here keeps the test body from running with a null
    // popup.
    void SetUp() override {
        Open("hangar-popup", "");
        TapPath("Hangar", "Slot1");
        ASSERT_TRUE(Idle());
        popup = Editor()._popupView;
        popup->gameObject().SetActive(true);
        runtime->RunFrames(1);
    }

    // The bundle is filled by position and holds the addresses of fixture members, so it must not
    // outlive the fixture.
    PlayFab::PlayFabDataAssets Assets() {
        return {&playerInfo,      &userDeck,          &userInventory,      &catalog,
                &records,         &tables.craft,      &tables.metaShapes,  &tables.metaBalloons,
                &tables.metaMods, &tables.gameShapes, &tables.gameBalloons};
    }
    // The record of that item at that level, with the title's statistics and costs for it.
    template <class Item> Item AtLevel(Item item, int itemLevel, int parts) {
        // The level goes in first because the Apply calls get no level argument, just the item and
        // the tables. CostOf in turn takes the IsMaxLevel worked out one line earlier. The item is
        // a by-value copy, so the caller's record stays as it was.
        item.Level = itemLevel;
        item.NumberOfParts = parts;
        item.EquippedSlot = -1;
        item.IsMaxLevel = ItemLevels::IsMaxLevel(tables.craft, item.ItemId, itemLevel);
        item.CraftInfo = ItemLevels::CostOf(tables.craft, item.ItemId, itemLevel, item.IsMaxLevel);
        auto assets = Assets();
        // The branch is picked at compile time, so a call that does not fit the item's type is
        // never instantiated. A type that is neither hull nor mod takes the skill branch.
        if constexpr (std::is_same_v<Item, MetaHullInstance>)
            ItemLevels::ApplyHullStats(item, assets);
        else if constexpr (std::is_same_v<Item, MetaModInstance>)
            ItemLevels::ApplyModStats(item, assets);
        else
            ItemLevels::ApplySkillStats(item, assets);
        return item;
    }
    // The maps are keyed by instance id, which IdOf looks up from the item id. A missing key makes
    // at() throw.
    template <class Map> auto First(const Map& map, const std::string& itemId) {
        return map.at(IdOf(map, itemId));
    }
    // Built by hand instead of taken from the records; level, cost and statistics are still unset
    // until AtLevel fills them.
    MetaModInstance Mod(const std::string& itemId) {
        MetaModInstance mod;
        mod.ItemId = itemId;
        mod.ItemClass = "mod";
        mod.ItemInstanceId = "test-" + itemId;
        return mod;
    }
    // The word "hidden" stands in for an inactive row, so one string comparison covers both
    // visibility and text.
    std::string Row(ItemQuantityView* row) const {
        return row->gameObject().activeSelf() ? row->_amountLabel->text.get() : "hidden";
    }
    std::string Cost() const {
        return popup->_craftModule->activeSelf() ? popup->_buttonCraftUpgrade->_labelAmount->text.get()
                                                 : "hidden";
    }
    // Read by path without looking at whether the craft module is active, unlike Cost.
    std::string Parts() const { return Text("HangarDetails", "Popup/Panel/CraftModule/CardResource/Amount"); }

    Hangar::PopupView* popup = nullptr;
};

TEST_F(ItemPopup, ShowsEachLevelsChangesAndTheNextUpgradesCostFromTheTitlesTables) {
    const auto& view = *popup->_advancedContentView;
    // Colour of the owned parts when they are too few: 3 of 10 is red, while 15 of 15 is already
    // green, so an exact match counts as enough.
    const std::string lack = "FF0000";
    struct Case {
        std::string what;
        std::function<void()> populate;
        std::string weight; // the popup card's weight with its change
        std::string row;    // the row that changes
        // A function, so the row's pointer is read after populate has run.
        std::function<ItemQuantityView*()> rowView;
        std::string cost;
        std::string parts;
    };
    const MetaHullInstance mini = First(records.metaHullInstances, "hull-mini");
    // A change is written behind the current value, and an unchanged value stands alone. Level 1
    // shows 7 with +2, and level 2 accordingly starts from 9. At level 5 there is no next level,
    // so 15 has no suffix.
    const Case cases[] = {
        {"hull-mini 1 -> 2: capacity 7 to 9, speed and tiles stay",
         [&] { popup->Populate(AtLevel(mini, 1, 3), 0); }, "7<color=#56FF00> +2</color>", "2",
         [&] { return view._speedItemView; }, "200", "<color=#" + lack + ">3</color>/10"},
        {"hull-mini 2 -> 3: the third level costs more", [&] { popup->Populate(AtLevel(mini, 2, 15), 0); },
         "9<color=#56FF00> +2</color>", "2", [&] { return view._tilesItemView; }, "300",
         "<color=#56FF00>15</color>/15"},
        {"hull-mini at its top level: no upgrade", [&] { popup->Populate(AtLevel(mini, 5, 40), 0); }, "15",
         "2", [&] { return view._speedItemView; }, "hidden", ""},
        // Less energy is better: the row shows the cost as a negative value, its fall in the better colour.
        {"mod-energy 4 -> 5", [&] { popup->Populate(AtLevel(Mod("mod-energy"), 4, 2), 0); }, "4",
         "-1 <color=#56FF00>-1</color>", [&] { return view._energyItemView; }, "250",
         "<color=#" + lack + ">2</color>/10"},
        {"mod-speed 2 -> 3", [&] { popup->Populate(AtLevel(Mod("mod-speed"), 2, 0), 0); }, "3",
         "1 <color=#56FF00>+1</color>", [&] { return view._speedItemView; }, "", ""},
    };
    // Order matters a little: the top-level hull hides the craft module, so the mod-energy case
    // after it passes only if Populate shows the module again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.populate();
        const Hangar::CardView* card = popup->currentPopup() == Hangar::LIST_TYPE::HULL
                                           ? static_cast<const Hangar::CardView*>(popup->_cardViewHull)
                                           : popup->_cardViewMod;
        EXPECT_EQ(card->properties().labelWeight->text, c.weight);
        EXPECT_EQ(Row(c.rowView()), c.row);
        // An empty expectation means "not checked"; a module expected to be off is written as
        // "hidden".
        if (!c.cost.empty()) {
            EXPECT_EQ(Cost(), c.cost);
        }
        if (!c.parts.empty()) {
            EXPECT_EQ(Parts(), c.parts);
        }
    }
}

TEST_F(ItemPopup, MarksASkillsRiseInEnergyAsWorseAndItsHitsByItsType) {
    MetaSkillInstance skill = First(records.metaSkillInstances, "skill-common");
    skill.EquippedSlot = -1;
    ASSERT_TRUE(skill.CurrentGameSkillInfo);
    // Copied before either side is edited, so energy alone differs between the two levels. The
    // loops then set 3 for the next level and 2 for the current one, which gives "2" with "+1";
    // ammo is equal on both sides and shows a plain "3".
    skill.NextGameSkillInfo = skill.CurrentGameSkillInfo;
    for (auto& module : skill.NextGameSkillInfo->modules)
        if (module.module == NimbrelServer::CommandData::ModuleType::energy)
            module.value = NimbrelServer::CommandData::Incoming::NumericInfo{3};
    for (auto& module : skill.CurrentGameSkillInfo->modules)
        if (module.module == NimbrelServer::CommandData::ModuleType::energy)
            module.value = NimbrelServer::CommandData::Incoming::NumericInfo{2};
    popup->Populate(skill, 0);
    const auto& view = *popup->_advancedContentView;
    EXPECT_EQ(Row(view._energyItemView), "2 <color=#FF5600>+1</color>");
    EXPECT_EQ(Row(view._ammoItemView), "3");
    // An offensive skill: hits in the attack row, no vision row.
    EXPECT_EQ(Row(view._attackItemView), "2");
    EXPECT_EQ(Row(view._visionItemView), "hidden");
}

TEST_F(ItemPopup, OffersEquipUnequipOrTheSlotBadgeByWhereTheItemIs) {
    struct Case {
        int equippedSlot;
        int editorSlot;
        bool equip, unequip, badge;
        const char* badgeText;
    };
    // Slots count from 0 but the badge counts from 1, so slot 2 reads "3". In the last case a bare
    // comparison of the two slots would find -1 equal to -1 and offer to unequip.
    const Case cases[] = {
        {-1, 0, true, false, false, ""},
        {0, 0, false, true, false, ""},
        {2, 0, false, false, true, "3"},
        // No slot is no slot, whatever the editor's slot says.
        {-1, -1, true, false, false, ""},
    };
    MetaModInstance mod = First(records.metaModInstances, "mod-speed");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.equippedSlot) + " in editor slot " + std::to_string(c.editorSlot));
        mod.EquippedSlot = c.equippedSlot;
        popup->Populate(mod, c.editorSlot);
        EXPECT_EQ(popup->_buttonEquip->gameObject().activeSelf(), c.equip);
        EXPECT_EQ(popup->_buttonUnequip->gameObject().activeSelf(), c.unequip);
        EXPECT_EQ(popup->_buttonEquipped->gameObject().activeSelf(), c.badge);
        if (c.badge) {
            EXPECT_EQ(popup->_labelSlotNumber->text, c.badgeText);
        }
    }
    // Parts are never equipped.
    popup->Populate(First(records.metaPartHullInstances, "part-hull-mini"), 0);
    // The last case above left the equip button shown, so this holds only if Populate hides it for
    // a part.
    EXPECT_FALSE(popup->_buttonEquip->gameObject().activeSelf());
    EXPECT_FALSE(popup->_buttonUnequip->gameObject().activeSelf());
    EXPECT_FALSE(popup->_buttonEquipped->gameObject().activeSelf());
    EXPECT_FALSE(popup->_labelSubtitle->gameObject().activeSelf());
}

} // namespace
