/*
 * Checks the deploy zone by itself, with made-up slots and ids and no deck-building screen around
 * it. The zone keeps empty slot cards and nimbrel cards in separate containers, and reports
 * presses through the OnNimbCreate and OnNimbRemove callbacks that a test sets. It also holds one
 * deployable slot that records the parts chosen for a new nimbrel; that slot must be created
 * before choices are recorded.
 */
#include "hangar/workshop/DeployZone.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "tests/hangar/WorkshopFixture.h"

using namespace Nimbrel;
using Hangar::LIST_TYPE;
using Workshop::DeployZone;
using Workshop::NimbDeployCard;

namespace {

class DeployZoneTest : public WorkshopFixture {
protected:
    // Builds a new zone on every call, so a test keeps the reference it got instead of calling
    // again.
    DeployZone& Zone() {
        return *WorkshopTest::MakeDeployZone(rt(), nullptr, &shapes, &balloons).GetComponent<DeployZone>();
    }
    // Instance ids run from slot-0 to slot-(n-1); they come back later as card names and as the id
    // passed to OnNimbCreate.
    static std::vector<ItemInstance> Slots(int n) {
        std::vector<ItemInstance> slots;
        for (int i = 0; i < n; ++i)
            slots.push_back(
                {"deck-slot", "slot-" + std::to_string(i), "deck-slot", "", "", std::nullopt, std::nullopt});
        return slots;
    }
    // Five equal entries: the catalog's count is the number of slots that can be owned before the
    // locked card disappears.
    static std::vector<CatalogItem> CatalogSlots() {
        CatalogItem slot;
        slot.ItemId = "deck-slot";
        slot.ItemClass = "deck-slot";
        return std::vector<CatalogItem>(5, slot);
    }
};

TEST_F(DeployZoneTest, OneLockedCardFollowsTheOwnedSlots) {
    struct Case {
        int owned;
        bool locked;
        const char* text;
    };
    // Title data is read from the login result; without one both texts are empty.
    const Case cases[] = {
        {2, true, "LOCKED_SLOT"}, {3, true, ""}, {4, true, ""}, {5, false, ""}, {6, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        // A fresh zone for each case keeps the cards of the previous one out of the count.
        auto& zone = Zone();
        zone.MountSlots(Slots(c.owned), CatalogSlots());
        EXPECT_EQ(zone.numOfSlots(), c.owned);
        auto* container = zone._cardsEmptyContainer;
        // With 2 owned slots there are 3 cards and the locked one is at index 2; with 5 or 6 there
        // is no extra card, even though 6 exceeds the catalog.
        ASSERT_EQ(container->childCount(), static_cast<std::size_t>(c.owned + (c.locked ? 1 : 0)));
        EXPECT_EQ(container->GetChild(0)->name(), "slot-0");
        if (c.locked) {
            auto* locked = container->GetChild(static_cast<std::size_t>(c.owned));
            EXPECT_EQ(locked->name(), "LOCKED");
            EXPECT_EQ(locked->FindChild("Trophies")->GetComponent<Engine::Text>()->text, c.text);
        }
    }
}

TEST_F(DeployZoneTest, EmptyCardsReportTheirSlot) {
    auto& zone = Zone();
    std::string created;
    zone.OnNimbCreate = [&](const std::string& id) { created = id; };
    zone.MountSlots(Slots(2), CatalogSlots());
    zone._cardsEmptyContainer->GetChild(1)->GetComponent<Engine::Button>()->Invoke();
    EXPECT_EQ(created, "slot-1");
}

TEST_F(DeployZoneTest, NimbrelCardsShowTheirPartsAndAskBeforeLeaving) {
    auto& zone = Zone();
    std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> removed;
    zone.OnNimbRemove = [&](const std::string& hull, const std::string& balloon,
                            const std::vector<std::string>& modIds) {
        removed.emplace_back(hull, balloon, modIds);
    };
    // The numbers after the item ids are levels and pick the picture: hull-a at level 2 shows
    // hull-a-2. The hull and balloon instance ids together name the card.
    zone.AddCardToDeck("", "hull-a", 2, "h1", "skill-a", 1, "b1", {"m1", "m2"});
    zone.AddCardToDeck("", "hull-a", 1, "h2", "", 1, "", {});
    ASSERT_EQ(zone._cardsContainer->childCount(), 2u);
    auto* first = zone._cardsContainer->GetChild(0)->GetComponent<NimbDeployCard>();
    EXPECT_EQ(first->gameObject().name(), "h1-b1");
    EXPECT_EQ(first->_nameLabel->text, "REMOVE");
    EXPECT_EQ(first->_shapeImage->sprite, "hull-a-2");
    EXPECT_TRUE(first->_skillImage->gameObject().activeSelf());
    EXPECT_EQ(first->_skillImage->sprite, "skill-a-1");
    EXPECT_EQ(first->modifiers(), (std::vector<std::string>{"m1", "m2"}));
    // Without a balloon the card has no balloon picture.
    auto* second = zone._cardsContainer->GetChild(1)->GetComponent<NimbDeployCard>();
    // The hyphen stays in the name when there is no balloon id.
    EXPECT_EQ(second->gameObject().name(), "h2-");
    EXPECT_FALSE(second->_skillImage->gameObject().activeSelf());

    // "NO" keeps the card.
    first->gameObject().GetComponent<Engine::Button>()->Invoke();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back(), (Message{"feedback_alert", "CONFIRM_NIMB_REMOVAL"}));
    Cancel();
    // A tick is run before checking, so a removal put off to the next frame would show up too.
    rt().Tick();
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(zone._cardsContainer->childCount(), 2u);

    first->gameObject().GetComponent<Engine::Button>()->Invoke();
    Confirm();
    // The callback has already run when Confirm returns, while the card is counted out of the
    // container only after the next tick.
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0],
              std::make_tuple(std::string("h1"), std::string("b1"), std::vector<std::string>{"m1", "m2"}));
    rt().Tick();
    EXPECT_EQ(zone._cardsContainer->childCount(), 1u);
}

TEST_F(DeployZoneTest, TheDeployableSlotRecordsTheChoices) {
    auto& zone = Zone();
    // With no slot selected the getters answer with empty values, so they can be called at any
    // time.
    EXPECT_EQ(zone.GetHullInUse(), "");
    EXPECT_TRUE(zone.GetModifiersInUse().empty());
    zone.UpdateDeployableSlot("h1", "hull-a", 1, LIST_TYPE::HULL); // nothing selected: nothing recorded
    zone.CreateDeployableSlot();
    ASSERT_NE(zone.selected(), nullptr);
    EXPECT_FALSE(zone.selected()->gameObject().activeSelf());
    EXPECT_EQ(zone.selected()->gameObject().name(), "DEPLOYABLE SLOT");
    zone.UpdateDeployableSlot("h1", "hull-a", 1, LIST_TYPE::HULL);
    zone.UpdateDeployableSlot("b1", "skill-a", 1, LIST_TYPE::SKILL);
    zone.UpdateDeployableSlot("x1", "hull-z", 1, LIST_TYPE::HULL); // no pictures: not recorded
    zone.UpdateDeployableSlot("m1", "mod-speed", 1, LIST_TYPE::MOD);
    zone.UpdateDeployableSlot("m2", "mod-speed", 1, LIST_TYPE::MOD);
    zone.UpdateDeployableSlot("m1", "mod-speed", 1, LIST_TYPE::MOD);
    // The list holds m1, m2, m1 at this point. Duplicates are kept and only the first match is
    // removed, which leaves m2, m1.
    zone.RemoveFromModList("m1");
    EXPECT_EQ(zone.GetHullInUse(), "h1");
    EXPECT_EQ(zone.GetSkillInUse(), "b1");
    EXPECT_EQ(zone.GetModifiersInUse(), (std::vector<std::string>{"m2", "m1"}));
    zone.RemoveDeployableSlot();
    EXPECT_EQ(zone.selected(), nullptr);
    EXPECT_EQ(zone.GetHullInUse(), "");
}

TEST_F(DeployZoneTest, StatisticsShowOnlyWhenGiven) {
    auto& zone = Zone();
    zone.ActiveStats(false);
    EXPECT_FALSE(zone._statContainer->activeSelf());
    // Giving new numbers also brings the hidden container back, without a separate call to
    // ActiveStats(true).
    zone.UpdateStats(7, 43);
    EXPECT_TRUE(zone._statContainer->activeSelf());
    EXPECT_EQ(zone._statSpeed->text, "7");
    EXPECT_EQ(zone._statTiles->text, "43");
}

} // namespace
