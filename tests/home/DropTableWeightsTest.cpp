/*
 * Checks the popup that lists the chances in a drop table, and the percent text on its rows. The
 * tables are built by hand and passed in through the popup's context, so no server table is
 * involved. A tap on a nested table swaps the rows inside the same popup, which is why the tests
 * read Rows() and views() again after each tap.
 */
#include "tests/home/ChestRun.h"

#include "content/root/RootScene.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "home/chests/DropItemView.h"
#include "home/chests/DropTableWeights.h"
#include "shell/scenes/SceneControl.h"

using Nimbrel::PlayFab::ChestDropItem;
using Nimbrel::PlayFab::ChestDropItemIdType;
using Nimbrel::SceneManagement::SceneName;

namespace {

ChestDropItem Item(const std::string& id, int weight) {
    return {id, weight, ChestDropItemIdType::ItemId, {}};
}
// A table's own weight counts among its siblings in the table that holds it; the weights of its
// items count only once it is opened.
ChestDropItem Table(const std::string& id, int weight, std::vector<ChestDropItem> items) {
    return {id, weight, ChestDropItemIdType::TableId, std::move(items)};
}

class DropTablePopup : public ChestRun {
protected:
    void SetUp() override {
        StartService();
        StartGame();
    }
    DropTableWeights& Open(ChestDropItem table) {
        auto context = std::make_shared<DropTableWeightsContext>();
        context->item = std::move(table);
        Talvex::SceneManagement::SceneControl::Instance()->LoadPopupScene(SceneName::DROP_TABLE_WEIGHTS,
                                                                          context, nullptr);
        EXPECT_TRUE(Pump([&] { return Popup() && Popup()->context; }));
        return *Popup();
    }
    // Null until the scene is loaded, so Open can poll it.
    DropTableWeights* Popup() const {
        auto* scene =
            runtime->GetSceneByBuildIndex(Nimbrel::Content::BuildIndexOf(SceneName::DROP_TABLE_WEIGHTS));
        if (!scene || !scene->isLoaded())
            return nullptr;
        for (auto* root : scene->rootObjects())
            if (auto* found = root->GetComponentInChildren<DropTableWeights>(true))
                return found;
        return nullptr;
    }
    // The defaulted comparison lets a test match a whole list of rows in one EXPECT_EQ.
    struct Row {
        std::string term, rate, icon;
        bool operator==(const Row&) const = default;
    };
    // The rows a player sees once the frame has removed the ones replaced.
    std::vector<Row> Rows() {
        Frames(1);
        std::vector<Row> rows;
        for (auto* child : Popup()->_container->children()) {
            auto* view = child->GetComponent<DropItemView>();
            rows.push_back({view->_name->term(), view->_dropRate->text, view->_icon->sprite});
        }
        return rows;
    }
};

} // namespace

TEST(DropRate, IsTheWeightsShareOfTheTableInPercent) {
    struct Case {
        int weight, total;
        const char* text;
    };
    // The share is rounded to one decimal: 2 of 3 gives 66.7%, and 1 in 1000000 is 0.0001%, which
    // shows as 0.0%. A total of zero or a negative weight also gives 0.0%, so no row can show a
    // failed division or a minus sign.
    for (const Case& c : {Case{1, 4, "25.0%"}, Case{3, 4, "75.0%"}, Case{1, 3, "33.3%"}, Case{2, 3, "66.7%"},
                          Case{5, 5, "100.0%"}, Case{0, 0, "0.0%"}, Case{7, 0, "0.0%"}, Case{-2, 4, "0.0%"},
                          Case{1, 1000000, "0.0%"}}) {
        SCOPED_TRACE(std::to_string(c.weight) + "/" + std::to_string(c.total));
        EXPECT_EQ(DropItemView::DropRateText(c.weight, c.total), c.text);
    }
}

TEST_F(DropTablePopup, ShowsEachEntrysChanceAndOpensNestedTablesInPlace) {
    // The outer weights are 1 and 3, so the rows show 1/4 = 25.0% and 3/4 = 75.0%. The 2 and 6
    // inside the nested table play no part yet.
    auto& popup = Open(Table(
        "table_chest", 1,
        {Table("table_part-skill_arena1", 1, {Item("part-skill-common", 2), Item("part-skill-rare", 6)}),
         Item("hull-line", 3)}));
    // The hull's icon is compared with itself, so this check leaves it open; the next one only
    // asks that there is one.
    EXPECT_EQ(Rows(),
              (std::vector<Row>{{"drop-table-part-skill-name", "25.0%", "Sprites/DropTables/part-skill"},
                                {"item-hull-line-name", "75.0%", Rows()[1].icon}}));
    EXPECT_FALSE(Rows()[1].icon.empty()) << "a hull shows its shape";
    EXPECT_FALSE(popup.views()[1]->_partsObject->activeSelf()) << "a hull is no crafting part";

    // An item entry does nothing; a table entry replaces the rows with its own entries.
    TapOn(popup.views()[1]->gameObject());
    EXPECT_EQ(Rows().size(), 2u);
    // Now the inner weights count: 2 of 8 is 25.0% and 6 of 8 is 75.0%. These are the same rates
    // as before the tap, so it is the terms that prove the rows were replaced.
    TapOn(popup.views()[0]->gameObject());
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].term, "item-part-skill-common-name");
    EXPECT_EQ(rows[0].rate, "25.0%");
    EXPECT_EQ(rows[1].rate, "75.0%");
    EXPECT_EQ(rows[1].term, "") << "an item missing from the catalog keeps the template's look";
    EXPECT_TRUE(popup.views()[0]->_partsObject->activeSelf()) << "the catalog tags parts \"part\"";
    EXPECT_FALSE(popup.views()[1]->_partsObject->activeSelf()) << "an unknown item keeps the template's look";
}

// Both weights are 0, so the total is 0 too and each row must show 0.0%. The nested table has no
// entries, and opening it must leave an empty list instead of keeping the old rows.
TEST_F(DropTablePopup, ATableOfNoWeightShowsNothingAsLikely) {
    Open(Table("table_part-mod_arena1", 1, {Item("part-mod-speed", 0), Table("table_part-mod_x", 0, {})}));
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rate, "0.0%");
    EXPECT_EQ(rows[1], (Row{"drop-table-part-mod-name", "0.0%", "Sprites/DropTables/part-mod"}));
    TapOn(Popup()->views()[1]->gameObject());
    EXPECT_TRUE(Rows().empty()) << "an empty nested table shows no rows";
}
