/*
 * Checks the workshop's item groups: the header, the state and look of the cards inside, the
 * callbacks from their buttons, and removal, folding and teardown. A group is first given its item
 * id and parts count, and Populate then adds one card per call, either for an owned instance or
 * for a craftable item. The card's state follows from comparing the group's parts count with the
 * number passed to Populate, so the two calls have to be read together. Cards are children of the
 * group's container in the order they were added, and the tests fetch them by that index.
 */
#include "hangar/workshop/ItemInstanceGroup.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "hangar/workshop/WorkshopItems.h"
#include "tests/hangar/WorkshopFixture.h"

#include <climits>
#include <utility>
#include <vector>

using namespace Nimbrel;
using Workshop::ItemInstanceCard;
using Workshop::ItemInstanceGroup;
using State = ItemInstanceCard::CARD_STATES;

namespace {

class ItemInstanceGroupTest : public WorkshopFixture {
protected:
    // Each call makes a separate group, so a test that loops over cases starts with an empty
    // container every time. A parts count of -1 means the group has no parts line, which differs
    // from 0, a line that shows no parts. The hull colour is used whatever the item id is.
    ItemInstanceGroup& Group(const std::string& itemId, int parts) {
        auto& object = WorkshopTest::MakeGroup(rt(), "HULL--" + itemId, nullptr, &shapes, &balloons, &mods);
        auto& group = *object.GetComponent<ItemInstanceGroup>();
        group.SetGroupInfo(itemId, Workshop::KindColor("hull"), 5, parts);
        return group;
    }
    static ItemInstance Instance(const std::string& id, const std::string& itemId) {
        ItemInstance item;
        item.ItemId = itemId;
        item.ItemInstanceId = id;
        return item;
    }
    // The index follows the order of the Populate calls, and a card must exist at that position
    // because the results are dereferenced unchecked.
    static ItemInstanceCard& Card(ItemInstanceGroup& group, std::size_t index) {
        return *group._cardsContainer->GetChild(index)->GetComponent<ItemInstanceCard>();
    }
};

// Looks at the object's own flag, not at its parents, so an object inside a hidden container can
// still count as shown.
bool Shown(const Engine::GameObject* o) {
    return o->activeSelf();
}

TEST_F(ItemInstanceGroupTest, OwnedCardsTakeTheirStateFromThePartsAndGold) {
    // The fields from parts to maxLevel are input and the rest is what the card must show. For
    // pieces, a need of -1 or INT_MAX is displayed as "-".
    struct Case {
        const char* name;
        int parts;
        int partsNeeded;
        bool gold;
        bool maxLevel;
        State state;
        bool green;
        bool arrow;
        const char* title;
        const char* pieces;
    };
    // A parts count of -1 gives EQUIP whatever the other inputs are. Otherwise having at least the
    // needed parts gives UPGRADE: 0 of 0 qualifies, 2 of 3 does not. Missing gold leaves the state
    // and the green background as they are and just hides the arrow. At maximum level the need is
    // INT_MAX, so 4 parts fall short and no upgrade is offered.
    const Case cases[] = {
        {"no parts line means equip", -1, 3, true, false, State::EQUIP, false, false, "Level 2", "3"},
        {"no parts line ignores the rest", -1, -1, false, true, State::EQUIP, false, false, "Max level", "-"},
        {"zero of zero is enough", 0, 0, true, false, State::UPGRADE, true, true, "Level 2", "0"},
        {"enough parts but no gold", 0, 0, false, false, State::UPGRADE, true, false, "Level 2", "0"},
        {"short of parts", 2, 3, true, false, State::LACK_PARTS_TO_UPGRADE, false, false, "Level 2", "3"},
        {"maximum level", 4, INT_MAX, true, true, State::LACK_PARTS_TO_UPGRADE, false, false, "Max level",
         "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& group = Group("hull-a", c.parts);
        // The level of 2 appears twice in the result: in the title "Level 2" and in the icon name
        // "hull-a-2". At maximum level the title changes, but the icon still follows the level.
        group.Populate(Instance("i1", "hull-a"), 2, c.maxLevel, c.partsNeeded, c.gold);
        auto& card = Card(group, 0);
        EXPECT_EQ(card.gameObject().name(), "i1");
        EXPECT_EQ(card.state(), c.state);
        EXPECT_EQ(card._background->color, c.green ? Engine::Color(0, 1, 0, 1) : Workshop::KindColor("hull"));
        EXPECT_EQ(card._titleLabel->text, c.title);
        EXPECT_EQ(card._piecesLabel->text, c.pieces);
        EXPECT_EQ(card._icon->sprite, "hull-a-2");
        // These parts of the card are set for the upgrade states alone. The upgrade button is
        // shown exactly when the state is UPGRADE, even if gold is missing and the arrow is
        // hidden.
        if (c.state != State::EQUIP) {
            EXPECT_EQ(Shown(card._upgradeArrow), c.arrow);
            EXPECT_EQ(Shown(&card._upgradeButton->gameObject()), c.state == State::UPGRADE);
            EXPECT_EQ(card._background->sprite, "slot");
            EXPECT_TRUE(Shown(card._titleContainer));
        } else {
            // Equip cards keep what the template shows.
            EXPECT_TRUE(Shown(card._upgradeArrow));
            EXPECT_EQ(card._background->sprite, "");
        }
    }
}

TEST_F(ItemInstanceGroupTest, CraftCardsNeedTheButtonAndTheParts) {
    struct Case {
        const char* name;
        int parts;
        bool showCraftButton;
        State state;
    };
    // The need is 5 in every row. Having exactly 5 is enough and 4 is not, while 9 parts still
    // give the lacking state when the craft button is not offered.
    const Case cases[] = {
        {"enough parts", 5, true, State::CRAFT},
        {"too few parts", 4, true, State::LACK_PARTS_TO_CRAFT},
        {"crafting not offered", 9, false, State::LACK_PARTS_TO_CRAFT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& group = Group("hull-a", c.parts);
        group.Populate(Workshop::CraftableItem{"hull-a", "hull-a"}, 5, true, c.showCraftButton);
        auto& card = Card(group, 0);
        EXPECT_EQ(card.gameObject().name(), "craft");
        EXPECT_EQ(card.state(), c.state);
        // A craft card shows either its craft objects or the pieces count with the plus icon,
        // never both, so one flag decides the three checks below.
        const bool craft = c.state == State::CRAFT;
        EXPECT_EQ(Shown(card._craftObjects), craft);
        EXPECT_EQ(Shown(card._pieces), !craft);
        EXPECT_EQ(Shown(card._plusIcon), !craft);
        EXPECT_FALSE(Shown(card._upgradeArrow));
        EXPECT_FALSE(Shown(&card._upgradeButton->gameObject()));
        EXPECT_FALSE(Shown(card._titleContainer));
        EXPECT_FALSE(Shown(&card._icon->gameObject()));
        EXPECT_EQ(card._background->sprite, "empty-slot");
        // The title text is filled in although its container is hidden on craft cards.
        EXPECT_EQ(card._titleLabel->text, "Level 1");
    }
}

TEST_F(ItemInstanceGroupTest, HeaderShowsTheItemAndItsParts) {
    auto& hull = Group("hull-a", 3);
    EXPECT_TRUE(hull._titleLocalization->enabled());
    EXPECT_EQ(hull._titleLabel->text, "Cutter");
    // The header uses the level 1 picture of the hull; a card's icon follows the level of its own
    // instance.
    EXPECT_EQ(hull._titleImage->sprite, "hull-a-1");
    EXPECT_TRUE(Shown(&hull._formationImage->gameObject()));
    EXPECT_EQ(hull._formationImage->sprite, "formation-a-1");
    EXPECT_TRUE(Shown(hull._partsInfo));
    EXPECT_EQ(hull._partsCountLabel->text, "3");
    EXPECT_EQ(hull._tintables[0]->color, Workshop::KindColor("hull"));

    // An id without a name or pictures shows the raw id and no pictures.
    auto& unknown = Group("hull-z", -1);
    // With no translation for the id, the localization component is switched off and the label
    // holds the raw id instead.
    EXPECT_FALSE(unknown._titleLocalization->enabled());
    EXPECT_EQ(unknown._titleLabel->text, "hull-z");
    EXPECT_EQ(unknown._titleImage->sprite, "");
    EXPECT_FALSE(Shown(&unknown._formationImage->gameObject()));
    EXPECT_FALSE(Shown(unknown._partsInfo));
    // An unknown id still gets a card; it just has no icon sprite.
    unknown.Populate(Instance("z1", "hull-z"), 1, false, 1, true);
    EXPECT_EQ(Card(unknown, 0)._icon->sprite, "");

    // A mod has a single picture without a level in its name and, unlike a known hull, no
    // formation picture.
    auto& mod = Group("mod-speed", 0);
    EXPECT_EQ(mod._titleImage->sprite, "mod-speed-image");
    EXPECT_FALSE(Shown(&mod._formationImage->gameObject()));
}

TEST_F(ItemInstanceGroupTest, EveryCardButtonReportsItsInstanceOnce) {
    auto& group = Group("hull-a", 9);
    std::vector<std::pair<std::string, std::string>> selected;
    group.OnCardSelect = [&](const std::string& id, const std::string& itemId) {
        selected.emplace_back(id, itemId);
    };
    // The owned card is added first and so has index 0, the craft card index 1. The expected list
    // below relies on this order.
    group.Populate(Instance("i1", "hull-a"), 1, false, 1, true);
    group.Populate(Workshop::CraftableItem{"hull-a", "hull-a"}, 1, true, true);
    // Invoke fires a button directly, so buttons that are hidden in the card's current state are
    // covered as well. Two cards with three buttons make six reports.
    for (std::size_t i = 0; i < 2; ++i)
        for (auto* button :
             {Card(group, i)._useButton, Card(group, i)._upgradeButton, Card(group, i)._craftButton})
            button->Invoke();
    using P = std::pair<std::string, std::string>;
    // A craft card has no instance yet, so it reports the fixed id "craft" together with the item
    // id.
    EXPECT_EQ(selected, (std::vector<P>{P{"i1", "hull-a"}, P{"i1", "hull-a"}, P{"i1", "hull-a"},
                                        P{"craft", "hull-a"}, P{"craft", "hull-a"}, P{"craft", "hull-a"}}));
}

TEST_F(ItemInstanceGroupTest, RemovingCardsCountsWhatIsLeft) {
    auto& group = Group("hull-a", -1);
    group.Populate(Instance("i1", "hull-a"), 1, false, -1, false);
    group.Populate(Instance("i2", "hull-a"), 1, false, -1, false);
    // The return value is the number of cards left after the call. An id that matches no card
    // removes nothing, so both cards are still counted.
    EXPECT_EQ(group.RemoveItemCountChildren("nobody"), 2);
    EXPECT_EQ(group.RemoveItemCountChildren("i1"), 1);
    EXPECT_EQ(group.RemoveItemCountChildren("i2"), 0);
    // Removed cards stay in the container until the next tick: ItemsCount() still says 2 here,
    // though the last removal returned 0. Code that needs the count right after a removal has to
    // use the returned value.
    EXPECT_EQ(group.ItemsCount(), 2);
    rt().Tick();
    EXPECT_EQ(group._cardsContainer->childCount(), 0u);
}

TEST_F(ItemInstanceGroupTest, CollapseFoldsAndUnfoldsKeepingTheWidth) {
    auto& group = Group("hull-a", 1);
    rt().Tick();
    EXPECT_FALSE(group.collapsed());
    EXPECT_TRUE(Shown(group._minusIcon));
    auto& rect = *group.gameObject().GetComponent<Engine::RectTransform>();
    // Collapse() is a toggle: this call folds the group and the same call further down unfolds it.
    // The icons switch at once, while the size needs time to reach its target.
    group.Collapse();
    EXPECT_TRUE(Shown(group._plusIcon));
    EXPECT_FALSE(Shown(group._minusIcon));
    rt().RunFor(0.3);
    // Folding brings the height down to 56 and unfolding restores 190; the width stays 500 in
    // both.
    EXPECT_EQ(rect.sizeDelta(), Engine::Vector2(500, 56));
    group.Collapse();
    rt().RunFor(0.3);
    EXPECT_EQ(rect.sizeDelta(), Engine::Vector2(500, 190));
    EXPECT_FALSE(group.collapsed());
}

TEST_F(ItemInstanceGroupTest, SelfDestroyDropsTheSubscribers) {
    auto& group = Group("hull-a", 1);
    // Both callbacks are given a body first, so that finding them empty afterwards proves
    // SelfDestroy() dropped them.
    group.OnCardSelect = [](const std::string&, const std::string&) {};
    group.OnCardUse = [](const std::string&) {};
    // The object's address is taken before the teardown. No frame runs between SelfDestroy() and
    // the checks, and the object must already report itself as destroyed by then.
    Engine::GameObject* object = &group.gameObject();
    group.SelfDestroy();
    EXPECT_FALSE(group.OnCardSelect);
    EXPECT_FALSE(group.OnCardUse);
    EXPECT_TRUE(object->destroyed());
}

} // namespace
