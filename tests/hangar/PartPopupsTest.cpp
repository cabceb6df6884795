/*
 * Checks the workshop's hull, balloon and modifier popups on their own, without the screen that
 * normally opens them. A test builds a popup over the fixture's tables, calls Populate with the
 * current figures and an optional difference, and reads labels, icons and button state. For an
 * upgrade it then calls PlayAnimation, lets engine time run, and expects the figures to have
 * become the old value plus the difference. The hull popup animates from what Populate was given,
 * while the balloon and modifier popups are passed the new figures.
 */
#include "backend/StatsItem.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Text.h"
#include "hangar/workshop/PopupBalloon.h"
#include "hangar/workshop/PopupHull.h"
#include "hangar/workshop/PopupModifier.h"
#include "hangar/workshop/WorkshopItems.h"
#include "tests/hangar/WorkshopFixture.h"

#include <optional>

using namespace Nimbrel;
using NimbrelServer::CommandData::ModuleType;
using NimbrelServer::CommandData::Incoming::ModuleInfo;
using NimbrelServer::CommandData::Incoming::NumericInfo;
using NimbrelServer::CommandData::Incoming::SelectAreaInfo;
using NimbrelServer::CommandData::Incoming::SkillInfo;
using Workshop::PopupBalloon;
using Workshop::PopupHull;
using Workshop::PopupModifier;

namespace {

// Button backgrounds: yellow for a craft, green for an upgrade or a use, and grey for any of them
// when the parts flag is false.
const Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Engine::Color kGreen{0, 1, 0, 1};
const Engine::Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};

class PartPopupsTest : public WorkshopFixture {
protected:
    // Builds a new popup on every call, so a test calls it once and keeps the reference.
    PopupHull& Hull() { return *WorkshopTest::MakeHullPopup(rt(), &shapes, &mods).GetComponent<PopupHull>(); }
    // Weight capacity 10, 3 slots, speed 4 and 5 tiles; the expected texts below are these numbers
    // plus the difference.
    static DataModels::MetaShapeInfo HullInfo() { return {0, 10, 3, "", 4, 5}; }
    static bool Shown(const Engine::GameObject* o) { return o->activeSelf(); }
};

TEST_F(PartPopupsTest, ButtonAndPriceFollowThePurpose) {
    // The gold and parts fields say whether the player has enough, not how much. The purpose
    // itself is not passed: it follows from price and diff.
    struct Case {
        const char* name;
        bool isMaxLevel;
        bool gold;
        bool parts;
        int price;
        bool diff;
        bool buttonShown;
        const char* term;
        Engine::Color background;
        bool priceShown;
        Engine::Color priceColour;
    };
    const Engine::Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
    // A price without a difference is a craft, a price with one is an upgrade, and -1 is a use
    // with no price shown. The two shortages show in different places: missing gold turns the
    // price red and leaves the background green, while missing parts grey the background and leave
    // the price white.
    const Case cases[] = {
        {"craft with the parts", false, true, true, 50, false, true, "craft", kYellow, true, white},
        {"craft without the parts", false, true, false, 50, false, true, "craft", kGrey, true, white},
        {"upgrade short of gold", false, false, true, 80, true, true, "upgrade", kGreen, true, red},
        {"upgrade short of parts", false, true, false, 80, true, true, "upgrade", kGrey, true, white},
        {"use", false, true, true, -1, false, true, "USE", kGreen, false, white},
        {"use without the parts flag", false, true, false, -1, false, true, "USE", kGrey, false, white},
        {"maximum level", true, true, true, -1, false, false, "USE", kGreen, false, white},
    };
    auto& popup = Hull();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Nimbrel::Crafting::HullDiff> diff;
        // Just the presence of a difference matters in this test, so its numbers are arbitrary.
        if (c.diff)
            diff = Nimbrel::Crafting::HullDiff{1, 1, 1, 0};
        popup.Populate("h1", "hull-a", 2, HullInfo(), Workshop::KindColor("hull"), c.isMaxLevel, c.gold,
                       c.parts, c.price, diff);
        EXPECT_EQ(Shown(popup._buttonObject), c.buttonShown);
        EXPECT_EQ(popup._buttonLabel->term(), c.term);
        EXPECT_EQ(popup._buttonBg->color, c.background);
        EXPECT_EQ(Shown(popup._gold), c.priceShown);
        // While the price is hidden its text and colour are left unchecked.
        if (c.priceShown) {
            EXPECT_EQ(popup._goldAmount->text, std::to_string(c.price));
            EXPECT_EQ(popup._goldAmount->color, c.priceColour);
        }
        EXPECT_EQ(popup.labelLevel->text, "Level 2");
        // The tint follows the item's kind and stays the same whatever colour the button has.
        EXPECT_EQ(popup.tintables[0]->color, Workshop::KindColor("hull"));
    }
}

// The difference {2, 3, -1, 2} means capacity +2, speed +3, tiles -1 and two new slots. After the
// animation that gives 10 + 2 = 12, 4 + 3 = 7, 5 - 1 = 4 and 3 + 2 = 5.
TEST_F(PartPopupsTest, HullShowsItsStatisticsDifferencesAndNewSlots) {
    auto& popup = Hull();
    popup.Populate("h1", "hull-a", 1, HullInfo(), Workshop::KindColor("hull"), false, true, true, 80,
                   Nimbrel::Crafting::HullDiff{2, 3, -1, 2});
    rt().Tick();
    EXPECT_EQ(popup.labelTitle->term(), "item-hull-a-name");
    EXPECT_EQ(popup.iconImage->sprite, "hull-a-1");
    // The shape row, then speed and tiles.
    ASSERT_EQ(popup._containerStats->childCount(), 3u);
    EXPECT_EQ(popup.itemSpeed()->labelAmount->text, "4");
    EXPECT_EQ(popup.itemSpeed()->labelNewAmount->text, "+3");
    EXPECT_EQ(popup.itemSpeed()->iconImage->sprite, "mod-speed-clean");
    EXPECT_EQ(popup.itemTiles()->labelAmount->text, "5");
    EXPECT_EQ(popup.itemTiles()->labelNewAmount->text, "-1");
    // A loss is displayed just like a gain, with its sign in the text; a difference of zero is
    // what hides the label, as the balloon test shows.
    EXPECT_TRUE(Shown(&popup.itemTiles()->labelNewAmount->gameObject()));
    EXPECT_EQ(popup._labelWeightCapacity->text, "10");
    EXPECT_EQ(popup._labelUpgradeWeight->text, "+2");
    // Before the animation the two added slots are listed apart from the three existing ones;
    // afterwards slots() holds all five.
    EXPECT_EQ(popup.slots().size(), 3u);
    EXPECT_EQ(popup.newSlots().size(), 2u);

    popup.PlayAnimation();
    rt().RunFor(4);
    EXPECT_EQ(popup.labelLevel->text, "Level 2");
    EXPECT_EQ(popup.itemSpeed()->labelAmount->text, "7");
    EXPECT_FALSE(Shown(&popup.itemSpeed()->labelNewAmount->gameObject()));
    EXPECT_EQ(popup.itemTiles()->labelAmount->text, "4");
    EXPECT_EQ(popup._labelWeightCapacity->text, "12");
    // Passes whether the markers are still listed or have been removed, as long as none stays
    // visible.
    for (auto* marker : popup.newSlots())
        EXPECT_FALSE(Shown(marker));
    ASSERT_EQ(popup.slots().size(), 5u);
    for (auto* slot : popup.slots()) {
        EXPECT_TRUE(Shown(slot));
        EXPECT_EQ(slot->transform.localScale, Engine::Vector3(1, 1, 1));
    }
    // A comparison adds 0 or 1, so these count the plays of each clip. Two slot sounds match the
    // two new slots, and three number sounds match the changed capacity, speed and tiles.
    int slotSounds = 0, numberSounds = 0;
    for (const auto& played : popup._popupAudioSource->playHistory()) {
        slotSounds += played.Clip == "slot";
        numberSounds += played.Clip == "number";
    }
    EXPECT_EQ(slotSounds, 2);
    EXPECT_EQ(numberSounds, 3);
    EXPECT_EQ(popup.gameObject().transform.localScale, Engine::Vector3(1, 1, 1));
}

// With std::nullopt the difference labels must be off, not blank or "+0", and no marker for a new
// slot may exist.
TEST_F(PartPopupsTest, WithoutADifferenceNoDifferenceShows) {
    auto& popup = Hull();
    popup.Populate("h1", "hull-a", 1, HullInfo(), Workshop::KindColor("hull"), false, true, true, -1,
                   std::nullopt);
    rt().Tick();
    EXPECT_FALSE(Shown(&popup.itemSpeed()->labelNewAmount->gameObject()));
    EXPECT_FALSE(Shown(&popup._labelUpgradeWeight->gameObject()));
    EXPECT_TRUE(popup.newSlots().empty());
}

TEST_F(PartPopupsTest, ButtonsRaiseTheEventsAndShowingPopsIn) {
    auto& popup = Hull();
    std::pair<std::string, std::string> used;
    int hidden = 0;
    popup.OnUse = [&](const std::string& id, const std::string& itemId) { used = {id, itemId}; };
    // Counts the event just when it carries this very popup. Deactivating it here makes the next
    // round's SetActive(true) a real change, which starts the pop-in again.
    popup.OnHide = [&](Workshop::PopupPart& p) {
        hidden += &p == &popup;
        p.gameObject().SetActive(false);
    };
    popup.Populate("h1", "hull-a", 1, HullInfo(), Workshop::KindColor("hull"), false, true, true, -1,
                   std::nullopt);
    // The second round proves that the pop-in restarts on each showing instead of running once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        popup.gameObject().SetActive(true);
        // The enlarged scale is there as soon as the popup is activated, before a frame has run;
        // otherwise it would flash at normal size first.
        EXPECT_EQ(popup.gameObject().transform.localScale, Engine::Vector3(1.2f, 1.2f, 1));
        rt().RunFor(0.3);
        EXPECT_EQ(popup.gameObject().transform.localScale, Engine::Vector3(1, 1, 1));
        popup.buttonUse->Invoke();
        EXPECT_EQ(used, (std::pair<std::string, std::string>{"h1", "hull-a"}));
        popup.buttonClose->Invoke();
        EXPECT_EQ(hidden, round + 1);
    }
    popup.DisableUseButton();
    EXPECT_FALSE(Shown(popup._buttonObject));
}

// The area module has no number to display and sits between the two that do, so a popup that gave
// it a row would fail the row counts. The activations module is what the popup presents as ammo.
SkillInfo Flare(int energy, int ammo) {
    SkillInfo skill("skill-a", NimbrelServer::CommandData::SkillType::none, "Flare skill");
    skill.modules.push_back(ModuleInfo{ModuleType::energy, "energy", false, false, NumericInfo{energy}});
    skill.modules.push_back(ModuleInfo{ModuleType::selectArea, "selectArea", true, false, SelectAreaInfo{}});
    skill.modules.push_back(
        ModuleInfo{ModuleType::activations, "activations", false, false, NumericInfo{ammo}});
    return skill;
}

TEST_F(PartPopupsTest, BalloonShowsEnergyAndAmmoRowsOnly) {
    auto& popup = *WorkshopTest::MakeBalloonPopup(rt(), &balloons).GetComponent<PopupBalloon>();
    // Weight rises by 1, energy by 0 and activations by 1. The zero entry is deliberate input: its
    // row appears, but its difference label does not.
    Nimbrel::Crafting::SkillDiff diff{1, {{ModuleType::energy, 0}, {ModuleType::activations, 1}}};
    popup.Populate("b1", "skill-a", 1, Flare(3, 2), {"", 4}, Workshop::KindColor("skill"), false, true, true,
                   60, diff);
    rt().Tick();
    EXPECT_TRUE(popup.labelTitle->enabled());
    EXPECT_EQ(popup.labelTitle->term(), "item-skill-a-name");
    EXPECT_EQ(popup.iconImage->sprite, "skill-a-1");
    // The skill row, then one row for energy and one for ammo; none for the area.
    EXPECT_EQ(popup._containerStats->childCount(), 3u);
    ASSERT_EQ(popup.modulesStatsItems.size(), 2u);
    auto* energy = popup.modulesStatsItems.at(ModuleType::energy);
    auto* ammo = popup.modulesStatsItems.at(ModuleType::activations);
    EXPECT_EQ(energy->labelAmount->text, "3");
    EXPECT_EQ(energy->iconImage->sprite, "icon-energy");
    EXPECT_FALSE(Shown(&energy->labelNewAmount->gameObject()));
    EXPECT_EQ(ammo->labelAmount->text, "2");
    EXPECT_EQ(ammo->labelNewAmount->text, "+1");
    EXPECT_TRUE(Shown(&ammo->labelNewAmount->gameObject()));
    EXPECT_EQ(popup._labelWeight->text, "4");
    EXPECT_EQ(popup._labelUpgradeWeight->text, "+1");
    EXPECT_EQ(popup._buttonLabel->term(), "upgrade");

    // The new figures are passed in and agree with the earlier difference: ammo 2 + 1 = 3 and
    // weight 4 + 1 = 5. The row pointers taken before the animation are read after it, so the rows
    // have to be updated in place and not rebuilt.
    popup.PlayAnimation("skill-a", Flare(3, 3), {"", 5});
    rt().RunFor(4);
    EXPECT_EQ(popup.labelLevel->text, "Level 2");
    EXPECT_EQ(popup._labelWeight->text, "5");
    EXPECT_EQ(ammo->labelAmount->text, "3");
    EXPECT_EQ(energy->labelAmount->text, "3");
}

TEST_F(PartPopupsTest, BalloonWithoutTranslationsShowsTheSkillName) {
    auto& popup = *WorkshopTest::MakeBalloonPopup(rt(), &balloons).GetComponent<PopupBalloon>();
    popup.Populate("b2", "skill-z", 1, Flare(3, 2), {"", 4}, Workshop::KindColor("skill"), false, true, true,
                   -1, std::nullopt);
    // With no translation for the item, the localized label is switched off and the plain Text on
    // the same object carries the name from the SkillInfo.
    EXPECT_FALSE(popup.labelTitle->enabled());
    EXPECT_EQ(popup.labelTitle->gameObject().GetComponent<Engine::Text>()->text, "Flare skill");
    EXPECT_EQ(popup._labelDescription->text, "Fail to get translation for this item!");
    EXPECT_EQ(popup.iconImage->sprite, "");
}

// Weight goes from 2 by +1 and the effect from 1 by +2, so both end at 3.
TEST_F(PartPopupsTest, ModShowsItsEffectAndAnimatesTheUpgrade) {
    auto& popup = *WorkshopTest::MakeModPopup(rt(), &mods).GetComponent<PopupModifier>();
    popup.Populate("m1", "mod-speed", 1, {"", 2, 1}, Workshop::KindColor("mod"), false, true, true, 30,
                   Nimbrel::Crafting::ModDiff{1, 2});
    rt().Tick();
    EXPECT_EQ(popup.iconImage->sprite, "mod-speed-image");
    EXPECT_EQ(popup.statsItem()->iconImage->sprite, "mod-speed-clean");
    EXPECT_FALSE(Shown(&popup.statsItem()->labelTitle->gameObject()));
    EXPECT_EQ(popup.statsItem()->labelAmount->text, "1");
    EXPECT_EQ(popup.statsItem()->labelNewAmount->text, "+2");
    EXPECT_EQ(popup._labelWeight->text, "2");
    EXPECT_EQ(popup._labelDescription->text, "Speed up");
    popup.PlayAnimation("mod-speed", {"", 3, 3});
    rt().RunFor(3);
    EXPECT_EQ(popup.statsItem()->labelAmount->text, "3");
    EXPECT_EQ(popup._labelWeight->text, "3");
    // One sound for each of the two figures that changed, weight and effect.
    EXPECT_EQ(popup._popupAudioSource->playHistory().size(), 2u);
}

} // namespace
