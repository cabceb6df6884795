/*
 * Checks how the list view turns item and drop bundles into rows, using hand-built descriptors and
 * a row template made in code. The fixture's constructor loads the terms, registers the template
 * and wires the list to the descriptors. Each test then calls Populate, runs one frame and reads
 * the rows back from the list's children, in child order.
 */
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Text.h"
#include "home/items/ItemQuantityListView.h"
#include "home/items/ItemQuantityView.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using Nimbrel::Chest::ChestDropBundle;
using Nimbrel::Chest::ItemBundle;
using Nimbrel::PlayFab::ChestDropItem;
using Nimbrel::Store::View::ItemQuantityListView;

constexpr const char* kRow = "Test/QuantityRow";

class ItemQuantityList : public EngineFixture {
protected:
    ItemQuantityList() {
        // Tab-separated, with a header row naming the language column. The weird kind used below
        // has no row here, which is why its label is expected to show the bare term.
        EXPECT_TRUE(rt().localization()
                        .LoadTable("Term\tEnglish [en]\n"
                                   "drop-table-part-skill-name\tBalloon parts\n"
                                   "GO\tGold\n")
                        .ok());
        // Stands in for a row prefab: the view's four parts are created as children and assigned
        // by hand. The tests read these same pointers, so a part added to the view has to be wired
        // here too.
        rt().RegisterTemplate(kRow, [this](Engine::GameObject& row) {
            auto& view = row.AddComponent<ItemQuantityView>();
            view._icon = &rt().CreateObject("Icon", &row).AddComponent<Engine::Image>();
            view._nameLabel = &rt().CreateObject("Name", &row).AddComponent<Engine::Text>();
            view._amountLabel = &rt().CreateObject("Amount", &row).AddComponent<Engine::Text>();
            view._infoButton = &rt().CreateObject("Info", &row).AddComponent<Engine::Button>();
        });
        items.map["GO"].icon = "icon_gold";
        drops.map[Nimbrel::DropTableType::PartHull] = {"icon_hull_parts",
                                                       Engine::Color::FromBytes(255, 0, 0)};
        drops.map[Nimbrel::DropTableType::PartSkill] = {"icon_skill_parts",
                                                        Engine::Color::FromBytes(0, 255, 0)};
        auto& object = Make("List");
        list = &object.AddComponent<ItemQuantityListView>();
        // The list gets the addresses of the fixture's own maps, so they have to stay alive and in
        // place while it can still populate.
        list->_itemDescriptors = &items;
        list->_dropTableDescriptors = &drops;
        list->_rowTemplate = kRow;
    }

    std::vector<ItemQuantityView*> Rows() const {
        std::vector<ItemQuantityView*> rows;
        for (auto* child : list->gameObject().children())
            rows.push_back(child->GetComponent<ItemQuantityView>());
        return rows;
    }
    // Only the id is set on the item. Equal min and max stand for a fixed amount.
    static ChestDropBundle Drop(const std::string& id, int min, int max) {
        ChestDropItem item;
        item.ItemId = id;
        return {item, {min, max}};
    }

    Nimbrel::ItemDescriptors items;
    Nimbrel::DropTableDescriptors drops;
    ItemQuantityListView* list = nullptr;
};

TEST_F(ItemQuantityList, ListsDropsFirstThenItemsEachWithItsOwnRangeForm) {
    std::vector<std::string> clicked;
    // Gold is passed twice to show that equal ids are not merged: two drops and two items must
    // give four rows.
    list->Populate({{"GO", {100, 200}}, {"GO", {5, 5}}},
                   {Drop("table_part-skill_a", 1, 3), Drop("table_part-weird", 5, 5)},
                   [&](const ChestDropItem& item) { clicked.push_back(item.ItemId); });
    rt().RunFrames(1);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 4U);
    struct Expected {
        const char* name;
        const char* amount;
        const char* icon;
        bool info;
    };
    // Drops come first although they are the second argument. A drop's {1, 3} reads "1 - 3" with
    // spaces, an item's {100, 200} reads "100-200" without, and {5, 5} collapses to "5" in both.
    const Expected expected[] = {
        {"Balloon parts", "1 - 3", "icon_skill_parts", true},
        // An unknown kind takes the hull parts' icon but names its own term.
        {"drop-table-part-weird-name", "5", "icon_hull_parts", true},
        {"Gold", "100-200", "icon_gold", false},
        {"Gold", "5", "icon_gold", false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->_nameLabel->text, expected[i].name);
        EXPECT_EQ(rows[i]->_amountLabel->text, expected[i].amount);
        EXPECT_EQ(rows[i]->_icon->sprite, expected[i].icon);
        EXPECT_EQ(rows[i]->_infoButton->gameObject().activeSelf(), expected[i].info);
    }
    EXPECT_EQ(rows[2]->_icon->color, Engine::Color::White());
    rows[0]->OnClickInfo();
    // The tap on a gold row must add nothing, so the list of clicked ids ends with the drop's
    // alone.
    rows[2]->OnClickInfo();
    EXPECT_EQ(clicked, std::vector<std::string>{"table_part-skill_a"});
}

TEST_F(ItemQuantityList, AppendsOnEveryPopulateAndADropWithoutACallbackIgnoresItsInfoTap) {
    list->Populate({}, {Drop("table_part-hull", 1, 1)}, nullptr);
    // The second call holds only an item, so a list that cleared itself first would end with one
    // row instead of two.
    list->Populate({{"GO", {1, 1}}}, {}, nullptr);
    rt().RunFrames(1);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_TRUE(rows[0]->_infoButton->gameObject().activeSelf());
    // Nothing is asserted on the tap itself: with a null callback it only has to return without
    // calling anything.
    rows[0]->OnClickInfo();
    EXPECT_EQ(rows[1]->_nameLabel->text, "Gold");
}

} // namespace
