/*
 * Covers the zone where a nimb is put together, its loadout bar, and the factory that holds the
 * pick lists. Most tests build a fresh zone or factory from the workshop templates, drive it
 * through its public methods, and read the resulting objects, fills and positions. Choices leave
 * the zone and factory through callbacks such as OnModRemove, OnNimbDeployed and OnItemSelect,
 * which the tests catch in local variables. Moves and scales need game time to finish, and removed
 * objects need a tick to leave their container, so the place of each RunFor and Tick matters.
 */
#include "hangar/workshop/CreationZone.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "hangar/workshop/ItemInstanceGroup.h"
#include "hangar/workshop/LoadoutBar.h"
#include "hangar/workshop/NimbFactory.h"
#include "hangar/workshop/NimbProgressBar.h"
#include "hangar/workshop/WorkshopItems.h"
#include "tests/hangar/WorkshopFixture.h"

using namespace Nimbrel;
using Hangar::LIST_TYPE;
using Workshop::CreationZone;
using Workshop::NimbFactory;

namespace {

class CreationZoneTest : public WorkshopFixture {
protected:
    // Each call builds another zone, so a test that needs one zone throughout must keep the
    // reference.
    CreationZone& Zone() {
        return *WorkshopTest::MakeCreationZone(rt(), nullptr, &shapes, &balloons, &mods)
                    .GetComponent<CreationZone>();
    }
    NimbFactory& Factory() {
        return *WorkshopTest::MakeNimbFactory(rt(), nullptr, &shapes, &balloons, &mods)
                    .GetComponent<NimbFactory>();
    }
    // Without a level, CustomData stays unset instead of holding an empty entry, which is how an
    // item with no stored level looks.
    static ItemInstance Instance(const std::string& id, const std::string& itemId,
                                 const char* level = nullptr) {
        ItemInstance item;
        item.ItemId = itemId;
        item.ItemInstanceId = id;
        if (level)
            item.CustomData = std::map<std::string, std::string>{{"level", level}};
        return item;
    }
};

TEST_F(CreationZoneTest, ModSlotsAreNumberedAndAlignedByTheirCount) {
    struct Case {
        int slots;
        Engine::TextAnchor alignment;
    };
    // Three slots are centred vertically and four start from the top. The empty slots and the
    // placed mods sit in separate grids, and both must get the same alignment for a mod to line up
    // with its slot.
    for (const auto& c : {Case{3, Engine::TextAnchor::MiddleLeft}, Case{4, Engine::TextAnchor::UpperLeft}}) {
        SCOPED_TRACE(c.slots);
        auto& zone = Zone();
        zone.AddModSlots(c.slots);
        ASSERT_EQ(zone._modsEmptyContainer->childCount(), static_cast<std::size_t>(c.slots));
        for (int i = 0; i < c.slots; ++i)
            EXPECT_EQ(zone._modsEmptyContainer->GetChild(static_cast<std::size_t>(i))->name(),
                      "Modifier-Slot-" + std::to_string(i));
        EXPECT_EQ(zone._modsEmptyContainer->GetComponent<Engine::GridLayoutGroup>()->childAlignment,
                  c.alignment);
        EXPECT_EQ(zone._modsContainer->GetComponent<Engine::GridLayoutGroup>()->childAlignment, c.alignment);
    }
}

TEST_F(CreationZoneTest, ModsFitBySlotsAndWeight) {
    struct Case {
        const char* name;
        int slots;
        int carried;
        int weight;
        bool accepted;
    };
    // With a capacity of 10, a carried 6 plus 5 makes 11 and is refused, while 6 plus 4 makes
    // exactly 10 and fits. The first case shows that a free slot is needed even when the weight
    // adds nothing.
    const Case cases[] = {
        {"no slot left, even weightless", 0, 0, 0, false},
        {"one over the capacity", 1, 6, 5, false},
        {"exactly the capacity", 1, 6, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& zone = Zone();
        zone.AddModSlots(c.slots);
        zone.SetMaxWeight(10);
        zone.SetCurrentWeight(c.carried);
        EXPECT_EQ(zone.AddMod("m1", "mod-speed", c.weight), c.accepted);
        // A refused mod must leave no trace, neither in the list of used ids nor as a card in the
        // container.
        EXPECT_EQ(zone.GetModifiersInUse().size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(zone._modsContainer->childCount(), c.accepted ? 1u : 0u);
        // The popup adds the weight; the zone leaves it.
        EXPECT_EQ(zone.currentWeight(), c.carried);
    }
}

TEST_F(CreationZoneTest, PlacedModsReportTheirRemovalAndLeave) {
    auto& zone = Zone();
    zone.AddModSlots(3);
    zone.SetMaxWeight(10);
    std::string asked;
    // The callback gets the instance id, not the item id: "m2" rather than "mod-tiles".
    zone.OnModRemove = [&](const std::string& id) { asked = id; };
    ASSERT_TRUE(zone.AddMod("m1", "mod-speed", 1));
    ASSERT_TRUE(zone.AddMod("m2", "mod-tiles", 1));
    auto* card = zone._modsContainer->GetChild(1);
    EXPECT_EQ(card->name(), "Modifier--m2");
    EXPECT_EQ(card->FindChild("Icon")->GetComponent<Engine::Image>()->sprite, "mod-tiles-image");
    card->GetComponent<Engine::Button>()->Invoke();
    EXPECT_EQ(asked, "m2");
    // The tap above reports which mod the player wants gone; the owner of the callback answers
    // with this call, which frees the slot and takes the count from 2 to 1.
    zone.RemoveModInstance("m2");
    EXPECT_EQ(zone.GetModifiersInUse(), std::vector<std::string>{"m1"});
    EXPECT_EQ(zone.currentSlots(), 1);

    // Clearing without the slots keeps them and the capacity.
    zone.ClearMods(false);
    // The cards leave the container on a tick, so childCount is read after it.
    rt().Tick();
    EXPECT_EQ(zone.currentSlots(), 0);
    EXPECT_TRUE(zone.GetModifiersInUse().empty());
    EXPECT_EQ(zone._modsContainer->childCount(), 0u);
    EXPECT_EQ(zone._modsEmptyContainer->childCount(), 3u);
    EXPECT_EQ(zone.maxSlots(), 3);
    EXPECT_EQ(zone.maxWeight(), 10);
}

TEST_F(CreationZoneTest, LoadoutBarShowsOverloadInFull) {
    struct Case {
        int current;
        int pending;
        int max;
        const char* label;
        float currentFill;
        float newFill;
        bool overload;
    };
    // The label adds the pending weight to the current one, so 8 and 4 read as 12/10. Once the sum
    // passes the maximum both bars are full, even though 8 alone would fill just 0.8. Below it, 4
    // and 2 of 10 give 0.4 and 0.6. A maximum of 0 must give empty bars, not a division by zero.
    const Case cases[] = {
        {12, 0, 10, "12/10", 1, 1, true},
        {8, 4, 10, "12/10", 1, 1, true},
        {4, 2, 10, "6/10", 0.4f, 0.6f, false},
        {0, 0, 0, "0/0", 0, 0, false},
    };
    // One bar serves all the cases, so the third also proves that the overload colour goes away
    // again.
    auto& bar = *Zone()._loadoutBar;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        bar.SetCurrentLoadout(c.current, c.max);
        // Called even with 0, so that the pending weight of the case before does not stay in the
        // sum.
        bar.AddModuleLoadout(c.pending);
        EXPECT_EQ(bar._loadoutLabel->text, c.label);
        EXPECT_FLOAT_EQ(bar._currentLoadoutBar->fillAmount(), c.currentFill);
        EXPECT_FLOAT_EQ(bar._newLoadoutBar->fillAmount(), c.newFill);
        EXPECT_EQ(bar._currentLoadoutBar->color, c.overload ? bar._overloadColor : bar._defaultColor);
    }
}

TEST_F(CreationZoneTest, HullAndBalloonShowTheirPictures) {
    auto& zone = Zone();
    zone.ClearAll();
    EXPECT_FALSE(zone._hullSlot->activeSelf());
    EXPECT_FALSE(zone._balloonSlot->activeSelf());
    EXPECT_FALSE(zone._loadoutBar->gameObject().activeSelf());
    zone.SetStep(LIST_TYPE::HULL);
    // The bar stays hidden while the hull is being chosen and shows from the skill step on, as
    // checked further down.
    EXPECT_FALSE(zone._loadoutBar->gameObject().activeSelf());
    // The item id and level pick the picture, "hull-a-2", while "h1" is the instance id that
    // hullInUse and the deploy callback report.
    zone.SetHull("", "hull-a", 2, "h1");
    zone.ActiveBalloonSlot(true);
    zone.SetBalloon("", "skill-a", 1, "b1");
    zone.SetStep(LIST_TYPE::SKILL);
    // Half a second lets the slot and the stat container reach their resting places; read earlier,
    // the positions could still be on the way.
    rt().RunFor(0.5);
    EXPECT_EQ(zone.hullInUse(), "h1");
    EXPECT_EQ(zone._hullImage->sprite, "hull-a-2");
    EXPECT_TRUE(zone._hullSlot->activeSelf());
    EXPECT_FLOAT_EQ(zone._hullSlot->GetComponent<Engine::RectTransform>()->anchoredPosition().y, 2.5f);
    EXPECT_EQ(zone._balloonImage->sprite, "skill-a-1");
    EXPECT_TRUE(zone._balloonCard->activeSelf());
    EXPECT_TRUE(zone._loadoutBar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(zone._statContainer->GetComponent<Engine::RectTransform>()->anchoredPosition().y, 18);
    EXPECT_EQ(zone._audioSource->playHistory().size(), 2u);

    std::tuple<std::string, std::string, std::vector<std::string>> deployed;
    zone.OnNimbDeployed = [&](const std::string& h, const std::string& b, const std::vector<std::string>& m) {
        deployed = {h, b, m};
    };
    // Deploying passes the instance ids of the hull and balloon, and an empty list when no mod was
    // placed.
    zone.DeploySlot();
    EXPECT_EQ(deployed, std::make_tuple(std::string("h1"), std::string("b1"), std::vector<std::string>{}));
}

TEST_F(CreationZoneTest, PickListsPageAndShowTheStep) {
    auto& factory = Factory();
    rt().Tick();
    struct Case {
        LIST_TYPE type;
        const char* title;
        float bar;
        int balls;
    };
    // The progress bar grows by half for each step and one more ball shows: step one has 0 and one
    // ball, step three has 1 and all three.
    const Case cases[] = {{LIST_TYPE::HULL, "CHOOSE YOUR HULL", 0, 1},
                          {LIST_TYPE::SKILL, "CHOOSE YOUR SKILL", 0.5f, 2},
                          {LIST_TYPE::MOD, "CHOOSE YOUR MODIFIERS", 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        factory.GoToList(c.type, false);
        rt().RunFor(0.5);
        EXPECT_EQ(factory.currentListType, c.type);
        EXPECT_TRUE(factory._listsContainer->activeSelf());
        // The pages lie side by side, 570 apart, so the container moves left by one page width for
        // each step in the list type's value.
        EXPECT_FLOAT_EQ(factory._listsContainer->GetComponent<Engine::RectTransform>()->anchoredPosition().x,
                        -570.0f * static_cast<float>(c.type));
        EXPECT_FLOAT_EQ(factory.gameObject().transform.localScale->y, 1);
        auto& progress = *factory._nimbProgressBar;
        EXPECT_EQ(progress._title->text, c.title);
        EXPECT_FLOAT_EQ(progress._barObject->transform.localScale->x, c.bar);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(progress._ballList[static_cast<std::size_t>(i)]->transform.localScale->x,
                            i < c.balls ? 1 : 0);
    }
    // Hiding takes effect at once: the container is expected at 570, on the other side from the
    // pages, with no time run in between.
    factory.HideLists();
    EXPECT_EQ(factory.currentListType, LIST_TYPE::HULL);
    EXPECT_FALSE(factory._listsContainer->activeSelf());
    EXPECT_FLOAT_EQ(factory._listsContainer->GetComponent<Engine::RectTransform>()->anchoredPosition().x,
                    570);
}

TEST_F(CreationZoneTest, PickListGroupsHoldEquipCardsAndGoWithTheirLastCard) {
    auto& factory = Factory();
    std::string picked;
    factory.OnItemSelect = [&](const std::string& id) { picked = id; };
    // Two instances of one item id share a single group, named after the kind and the item id. The
    // first carries level "2", which its card shows as "Level 2".
    factory.AddGroup({Instance("m1", "mod-speed", "2"), Instance("m2", "mod-speed")}, LIST_TYPE::MOD,
                     Workshop::KindColor("mod"));
    auto* page = factory.ListContainer(LIST_TYPE::MOD);
    ASSERT_EQ(page->childCount(), 1u);
    auto* group = page->GetChild(0)->GetComponent<Workshop::ItemInstanceGroup>();
    EXPECT_EQ(group->gameObject().name(), "MOD--mod-speed");
    EXPECT_FALSE(group->_partsInfo->activeSelf());
    ASSERT_EQ(group->ItemsCount(), 2);
    auto* card = group->_cardsContainer->GetChild(0)->GetComponent<Workshop::ItemInstanceCard>();
    EXPECT_EQ(card->state(), Workshop::ItemInstanceCard::CARD_STATES::EQUIP);
    EXPECT_EQ(card->_titleLabel->text, "Level 2");
    card->_useButton->Invoke();
    // A tap reports the instance id, so two cards of the same item can be told apart.
    EXPECT_EQ(picked, "m1");

    factory.RemoveModFromList("mod-speed", "m1");
    // One card is left, so the group must stay; removing "m2" below empties it and destroys it.
    EXPECT_FALSE(group->gameObject().destroyed());
    factory.RemoveModFromList("mod-speed", "m2");
    EXPECT_TRUE(group->gameObject().destroyed());
    // The group is marked destroyed straight away but leaves its page on the tick, so the flag is
    // read before it and the page's count after it.
    rt().Tick();
    EXPECT_EQ(page->childCount(), 0u);
}

} // namespace
