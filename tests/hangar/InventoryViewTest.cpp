/*
 * Checks how the inventory list sorts, darkens and filters its cards, using the registered card
 * templates and a small translation table. The fixture builds the list and its three filter
 * buttons by hand, and the tests then add items and read back the card order, visibility and
 * overlay alpha. Fades and filter changes take time, so the tests advance the runtime between an
 * action and the check of its result. Cards are identified by item instance id throughout, which
 * is why each item a test adds gets a distinct one.
 */
#include "hangar/slot/InventoryView.h"
#include "content/templates/hangar/SlotHangarTemplates.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "hangar/slot/CardView.h"
#include "hangar/slot/CardViewProperties.h"
#include "hangar/slot/FilterButton.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using namespace Nimbrel::DataModels;
using Nimbrel::Hangar::FilterButton;
using Nimbrel::Hangar::InventoryView;

// The editor's card list over the shipped card templates, with names for a few items.
class Inventory : public EngineFixture {
protected:
    // EXPECT is used here because the ASSERT macros return from the function they stand in, which
    // a constructor does not allow.
    Inventory() {
        EXPECT_TRUE(rt().localization()
                        .LoadTable("Term\tEnglish [en]\n"
                                   "item-skill-b-name\tAlpha\n"
                                   "item-skill-a-name\tZulu\n"
                                   "item-hull-x-name\tHull\n"
                                   "item-mod-y-name\tMod\n")
                        .ok());
        Nimbrel::Content::RegisterSlotHangarTemplates(rt());
        auto& root = Make("Inventory");
        // The root stays inactive while the container, templates and buttons are assigned, and is
        // switched on at the end, so the components become active with their references in place.
        root.SetActive(false);
        Engine::RectTransform::Ensure(root);
        auto& content = Make("Content", &root);
        list = &root.AddComponent<InventoryView>();
        list->_container = &Engine::RectTransform::Ensure(content);
        list->_hullTemplate = Nimbrel::Content::kHullCardTemplate;
        list->_hullPartTemplate = Nimbrel::Content::kHullPartCardTemplate;
        list->_skillTemplate = Nimbrel::Content::kSkillCardTemplate;
        list->_skillPartTemplate = Nimbrel::Content::kSkillPartCardTemplate;
        list->_modTemplate = Nimbrel::Content::kModCardTemplate;
        list->_modPartTemplate = Nimbrel::Content::kModPartCardTemplate;
        list->_materialTemplate = Nimbrel::Content::kMaterialCardTemplate;
        // The lambda returns a pointer to a component that belongs to the new object, so it stays
        // usable after the local references are gone.
        auto filter = [&](const char* name) {
            auto& o = Make(name, &root);
            Engine::RectTransform::Ensure(o);
            auto& f = o.AddComponent<FilterButton>();
            f._background = &o.AddComponent<Engine::Image>();
            f._enableSprite = "on";
            f._disableSprite = "off";
            return &f;
        };
        list->_hullFilterButton = filter("Hull");
        list->_skillFilterButton = filter("Skill");
        list->_modFilterButton = filter("Mod");
        root.SetActive(true);
        rt().RunFrames(1);
    }

    // Builds an owned item of the given type. A slot of -1 means not equipped; 0 is already a real
    // slot, as the focus test uses it for its equipped hull. The craft cost names the matching
    // part item, so "hull-x" asks for 10 of "part-hull-x".
    template <class Item>
    static Item Whole(const std::string& itemId, const std::string& itemClass, const std::string& instanceId,
                      int level, int slot = -1) {
        Item item;
        item.ItemId = itemId;
        item.ItemClass = itemClass;
        item.ItemInstanceId = instanceId;
        item.Level = level;
        item.EquippedSlot = slot;
        item.CraftInfo.resources = {{"part-" + itemId, 10}};
        return item;
    }
    // The part carries its own item id, "part-hull-x", and points to the hull it builds through
    // ProductItemId, "hull-x". Its class is "part-hull", not "hull", which matters for the focus
    // test, where both must count as one group.
    static MetaHullPartInstance HullPart(const std::string& productId, const std::string& instanceId,
                                         int parts) {
        MetaHullPartInstance part;
        part.ItemId = "part-" + productId;
        part.ItemClass = "part-hull";
        part.ItemInstanceId = instanceId;
        part.ProductItemId = productId;
        part.NumberOfParts = parts;
        part.CraftInfo.resources = {{part.ItemId, 10}};
        return part;
    }
    // The instance ids in list order, and the container's children agree with it.
    std::vector<std::string> Order() const {
        std::vector<std::string> ids;
        const auto& entries = list->cardOrderList();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ids.push_back(entries[i].ItemInstanceId);
            EXPECT_EQ(list->_container->gameObject().GetChild(i), &entries[i].Card->gameObject()) << i;
        }
        return ids;
    }
    // Reads each card's own active flag and keeps list order, so a filter test compares visibility
    // and order at once.
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (const auto& e : list->cardOrderList())
            if (e.Card->gameObject().activeSelf())
                ids.push_back(e.ItemInstanceId);
        return ids;
    }
    // The id must belong to a card in the list, since CardOf gives null for an unknown one and the
    // result is dereferenced here.
    float Overlay(const std::string& id) const {
        return list->CardOf(id)->properties().blockerOverlay->color->a;
    }

    InventoryView* list = nullptr;
};

using Ids = std::vector<std::string>;

// Items go in roughly from the last group to the first, so insertion order alone cannot produce
// the expected result. The groups come out as hulls, hull parts, skills, mods and materials.
TEST_F(Inventory, OrdersByGroupThenNameThenHigherLevelFirst) {
    MetaMaterialInstance gear;
    gear.ItemId = "material-gear";
    gear.ItemClass = "material";
    gear.ItemInstanceId = "gear";
    list->AddItem(gear);
    list->AddItem(Whole<MetaModInstance>("mod-y", "mod", "mod", 1));
    // Translated names decide, against the raw ids: "skill-b" is Alpha, "skill-a" is Zulu.
    list->AddItem(Whole<MetaSkillInstance>("skill-a", "skill", "zulu", 1));
    list->AddItem(Whole<MetaSkillInstance>("skill-b", "skill", "alpha", 1));
    // Without a translation on one side, the raw ids decide.
    list->AddItem(Whole<MetaSkillInstance>("skill-0", "skill", "raw", 1));
    // The part is added before any hull and still ends up behind them all, ahead of the skills.
    // The "skill-0" card above has no row in the table, and its raw id sorts before "skill-a" and
    // "skill-b", so "raw" leads the skills.
    list->AddItem(HullPart("hull-x", "part", 4));
    list->AddItem(Whole<MetaHullInstance>("hull-x", "hull", "x2", 2));
    list->AddItem(Whole<MetaHullInstance>("hull-x", "hull", "x3", 3));
    // Same name and same level as "x3": of two equal cards the one added later goes first, so
    // "x3b" precedes "x3".
    list->AddItem(Whole<MetaHullInstance>("hull-x", "hull", "x3b", 3));
    EXPECT_EQ(Order(), (Ids{"x3b", "x3", "x2", "part", "raw", "alpha", "zulu", "mod", "gear"}));

    // An upgrade moves only its card, before the cards of its level; without a reorder it stays.
    list->UpdateItem(Whole<MetaHullInstance>("hull-x", "hull", "x2", 3), false);
    EXPECT_EQ(Order(), (Ids{"x3b", "x3", "x2", "part", "raw", "alpha", "zulu", "mod", "gear"}));
    list->UpdateItem(Whole<MetaHullInstance>("hull-x", "hull", "x2", 3), true);
    EXPECT_EQ(Order(), (Ids{"x2", "x3b", "x3", "part", "raw", "alpha", "zulu", "mod", "gear"}));

    // The item to remove is found by its instance id, "part"; the count of 0 differs from the 4 it
    // was added with.
    list->RemoveItem(HullPart("hull-x", "part", 0));
    // A frame has to pass before Order(), because that helper also compares the container's
    // children with the list entries.
    rt().RunFrames(1);
    EXPECT_EQ(Order(), (Ids{"x2", "x3b", "x3", "raw", "alpha", "zulu", "mod", "gear"}));
    EXPECT_EQ(list->CardOf("part"), nullptr);
}

TEST_F(Inventory, FocusDarkensOtherGroupsButEquippedCardsStayDark) {
    list->AddItem(Whole<MetaHullInstance>("hull-x", "hull", "free-hull", 1));
    list->AddItem(Whole<MetaHullInstance>("hull-x", "hull", "equipped-hull", 1, 0));
    list->AddItem(HullPart("hull-x", "part", 4));
    list->AddItem(Whole<MetaModInstance>("mod-y", "mod", "mod", 1));
    // Focusing "hull" leaves hull parts lit as well, while the mod darkens to 0.6. The equipped
    // hull is in the focused group and is dark all the same.
    list->SetFocusItemClass("hull");
    rt().RunFor(0.5);
    EXPECT_FLOAT_EQ(Overlay("free-hull"), 0);
    EXPECT_FLOAT_EQ(Overlay("part"), 0);
    EXPECT_FLOAT_EQ(Overlay("equipped-hull"), 0.6F);
    EXPECT_FLOAT_EQ(Overlay("mod"), 0.6F);
    list->ClearFocus();
    // After 0.2 s the mod's fade is halfway through, so its overlay must still be visible. The
    // next 0.3 s bring the total to 0.5 s, past the end of the fade.
    rt().RunFor(0.2);
    EXPECT_GT(Overlay("mod"), 0.1F) << "the fade takes 0.4 s";
    rt().RunFor(0.3);
    EXPECT_FLOAT_EQ(Overlay("mod"), 0);
    EXPECT_FLOAT_EQ(Overlay("equipped-hull"), 0.6F);
}

TEST_F(Inventory, AFilterBlinksEveryCardThenShowsOneGroupAndATapOnItClearsIt) {
    list->AddItem(Whole<MetaHullInstance>("hull-x", "hull", "hull", 1));
    list->AddItem(Whole<MetaSkillInstance>("skill-a", "skill", "skill", 1));
    list->AddItem(Whole<MetaModInstance>("mod-y", "mod", "mod", 1));
    rt().RunFor(0.2);
    EXPECT_EQ(Shown(), (Ids{"hull", "skill", "mod"}));

    list->OnSkillFilterClick();
    EXPECT_EQ(list->currentFilter(), "skill");
    // Right after the tap even the skill card is hidden: the filter first hides the whole list and
    // shows the matching group after a delay. The 0.15 s run below is long enough to get past that
    // delay.
    EXPECT_TRUE(Shown().empty());
    // The button of the active filter grows to a width of 80, while the others stay at 70.
    EXPECT_EQ(Engine::RectTransform::Of(list->_skillFilterButton->gameObject())->sizeDelta().x, 80);
    EXPECT_EQ(Engine::RectTransform::Of(list->_hullFilterButton->gameObject())->sizeDelta().x, 70);
    rt().RunFor(0.15);
    EXPECT_EQ(Shown(), (Ids{"skill"}));

    // A second filter within 0.1 s stops the first before it shows anything.
    list->OnHullFilterClick();
    rt().RunFrames(1);
    list->OnModFilterClick();
    rt().RunFor(0.15);
    EXPECT_EQ(Shown(), (Ids{"mod"}));

    // Tapping the filter that is already active resets it to the empty string, and after the same
    // delay the cards of all three groups return.
    list->OnModFilterClick();
    EXPECT_EQ(list->currentFilter(), "");
    rt().RunFor(0.15);
    EXPECT_EQ(Shown(), (Ids{"hull", "skill", "mod"}));
}

} // namespace
