/*
 * Drives the chest details popup through the real home screen: a tap on a rack slot opens it, and
 * its labels, rows and buttons are then read back from the scene. One test follows a popup from
 * opening through a table's chances to closing; another plays the rewarded video by posting ad
 * events to the library and checks the next-key timer on both sides of it. The popup is looked up
 * afresh through Details(), so the helpers reading it need Open() first. The label test needs no
 * game and calls the formatter directly.
 */
#include "tests/home/ChestRun.h"

#include "content/root/RootScene.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizationParams.h"
#include "engine/LocalizedText.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "home/chests/ChestDetailsViewHandler.h"
#include "home/chests/ChestView.h"
#include "home/chests/DropItemView.h"
#include "home/chests/DropTableWeights.h"
#include "home/items/ItemQuantityListView.h"
#include "home/items/ItemQuantityView.h"
#include "shell/services/RaveloEvents.h"
#include "shell/ui/LoadingViewHandler.h"

using namespace std::chrono_literals;
using Nimbrel::Chest::View::ChestDetailsViewHandler;
using Nimbrel::SceneManagement::SceneName;
using Talvex::RewardedVideo::RaveloEvents;

namespace {

constexpr const char* kTrigger = "cut_keytimer_rewarded_video";

// Returns the first match; the marker tells a parameter that was never set from one set to an
// empty string.
std::string Parameter(const Engine::LocalizationParams& params, const std::string& name) {
    for (const auto& [key, value] : params.parameters())
        if (key == name)
            return value;
    return "<none>";
}

class ChestDetailsPopup : public ChestRun {
protected:
    // Taps the chest's slot in the rack and waits for its popup.
    Nimbrel::Scene::ChestDetails& Open(const std::string& instanceId) {
        auto* slot = Slot(instanceId);
        EXPECT_TRUE(slot);
        if (slot)
            TapOn(slot->gameObject());
        // The popup can exist before its context does, so both are awaited; the extra frame then
        // runs before the view is read.
        EXPECT_TRUE(Pump([&] { return Details() && Details()->context; })) << Message();
        Frames(1);
        return *Details();
    }
    ChestDetailsViewHandler& View() const { return *Details()->_chestDetailsViewHandler; }
    struct Row {
        std::string name, amount;
        bool info;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        // Rows come out in child order, which is the order shown, and children without an
        // ItemQuantityView are skipped.
        for (auto* child : View()._itemQuantityListView->gameObject().children())
            if (auto* row = child->GetComponent<ItemQuantityView>())
                rows.push_back({row->_nameLabel->text, row->_amountLabel->text,
                                row->_infoButton->gameObject().activeSelf()});
        return rows;
    }
    Engine::GameObject& Child(const char* path) const {
        Engine::GameObject* at = &Details()->gameObject();
        // Walks one path part per turn. For "RewardView/WatchButton" the first turn finds
        // "RewardView" and leaves "WatchButton"; the second finds no slash, takes the whole rest
        // and empties it, which ends the loop. A part that isn't found ends it too.
        for (std::string rest = path; at && !rest.empty();) {
            auto slash = rest.find('/');
            at = at->FindChild(rest.substr(0, slash));
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        EXPECT_TRUE(at) << path;
        return *at;
    }
    void Post(const char* type, const std::string& attributes) {
        library->PostAdEvent(type, attributes);
        // The library has to finish with the event before the frame runs, or the game could miss
        // it in that frame.
        ASSERT_TRUE(library->WaitUntilIdle());
        Frames(1);
    }
    void Watch(bool reward) {
        // Both events carry the same trigger name. A video left early still counts as presented
        // successfully; only shouldReward differs.
        Post(RaveloEvents::WILL_PRESENT_AD, std::string("{\"adFormat\":\"rewarded\",\"triggerName\":\"") +
                                                kTrigger + "\",\"isAdReady\":true}");
        Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED,
             std::string("{\"adFormat\":\"rewarded\",\"triggerName\":\"") + kTrigger +
                 "\",\"adPlacement\":\"chest_details\",\"presentationSuccess\":true,\"shouldReward\":" +
                 (reward ? "true" : "false") + "}");
    }
    bool Loading() const {
        auto* tagged = runtime->FindWithTag(Nimbrel::Common::LoadingViewHandler::Tag);
        return tagged && tagged->GetComponent<Nimbrel::Common::LoadingViewHandler>()->isShowing();
    }
    DropTableWeights* DropTable() const {
        auto* scene =
            runtime->GetSceneByBuildIndex(Nimbrel::Content::BuildIndexOf(SceneName::DROP_TABLE_WEIGHTS));
        if (!scene || !scene->isLoaded())
            return nullptr;
        // The search includes inactive objects. Null means the scene is not loaded or holds no
        // such view, so the same call serves to wait for the opening and for the closing.
        for (auto* root : scene->rootObjects())
            if (auto* found = root->GetComponentInChildren<DropTableWeights>(true))
                return found;
        return nullptr;
    }
};

} // namespace

TEST(NextKeyLabel, ShowsHoursAndMinutesOrAtLeastAMinuteAndKeepsWholeDays) {
    struct Case {
        std::chrono::milliseconds left;
        const char* text;
    };
    // Seconds are dropped, not rounded: 59min 59s gives "59m". Below one minute, zero and negative
    // times included, the text stays at "01m". Hours run on past a day, so 24h + 2h + 5min gives
    // "26h05m".
    for (const Case& c : {Case{1h + 5min, "01h05m"}, Case{1h, "01h00m"}, Case{59min + 59s, "59m"},
                          Case{12min, "12m"}, Case{30s, "01m"}, Case{0ms, "01m"}, Case{-5s, "01m"},
                          Case{24h + 2h + 5min + 4s, "26h05m"}, Case{72h, "72h00m"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChestDetailsViewHandler::NextKeyText(c.left), c.text);
    }
}

TEST_F(ChestDetailsPopup, ShowsWhatATappedChestCanGiveAndOpensItsTablesChances) {
    StartService();
    StartGame();
    ReadyRack();
    const std::string chest = FirstChestId();
    auto& popup = Open(chest);
    auto shown = EventsNamed("app_popup_view");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), (Params{{"name", "chest_details"}, {"location", "lobby"}}));

    // The chest as its catalog data says, its tables with their ranges first, then the gold.
    EXPECT_EQ(View()._titleLabel->term(), "arena-1");
    EXPECT_EQ(View()._chestView->_chestImage->sprite, "Sprites/Chests/common");
    // The gold row's name is compared with itself, so only its amount, its place at the end and
    // its hidden info button are pinned. Table ranges have spaces around the dash, the currency
    // range has none.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Hull parts", "3 - 6", true},
                                        {"Balloon parts", "3 - 6", true},
                                        {"Mod parts", "2 - 4", true},
                                        {Rows().back().name, "40-80", false}}));
    EXPECT_TRUE(View().ChestButtons->activeInHierarchy()) << "the player has keys";
    EXPECT_FALSE(View().RewardView->activeSelf());

    // A table's info button lists that table's chances above the popup.
    auto* hullRow =
        View()._itemQuantityListView->gameObject().children().front()->GetComponent<ItemQuantityView>();
    // TapOn's result must be the button itself, which shows that nothing lying over it took the
    // tap.
    ASSERT_EQ(TapOn(hullRow->_infoButton->gameObject()), &hullRow->_infoButton->gameObject());
    ASSERT_TRUE(Pump([&] { return DropTable() && DropTable()->context; }));
    EXPECT_EQ(DropTable()->context->item.ItemId, "table_part-hull_arena1");
    Frames(1);
    ASSERT_EQ(DropTable()->views().size(), 3u);
    EXPECT_EQ(DropTable()->views()[0]->_dropRate->text, "44.4%") << "60 of 135";
    EXPECT_TRUE(DropTable()->views()[0]->_partsObject->activeSelf());
    DropTable()->OnCloseClick();
    ASSERT_TRUE(Pump([&] { return !DropTable(); }));

    // Closing the popup leaves the chest where it was.
    EXPECT_EQ(&popup, Details());
    TapOn(Child("CloseButton"));
    ASSERT_TRUE(Pump([&] { return !Details(); }));
    auto closed = EventsNamed("app_popup_close");
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(closed.back(),
              (Params{{"name", "chest_details"}, {"location", "lobby"}, {"dismissed", "TRUE"}}));
    EXPECT_NE(Slot(chest), nullptr);
    // The slot only shows the game's own view; the server's inventory shows that looking at a
    // chest does not spend it.
    bool held = false;
    for (const auto& item : ServerInventory().Inventory)
        held = held || item.ItemInstanceId == chest;
    EXPECT_TRUE(held);
}

TEST_F(ChestDetailsPopup, WithoutAKeyItOffersTheVideoAndOpensOnceTheCutBringsOne) {
    struct Case {
        const char* name;
        // 6870000 ms is 1h 54m 30s, which leaves 1h 05m 30s of the three hours: "01h05m", and
        // "05m" after a cut of one hour. The odd 30 seconds keep the minute from turning while the
        // test runs. 9000000 ms is 2h 30m, so the same cut passes the remaining 30 minutes and
        // brings a key.
        long long agoMs; // into the three-hour interval of the next key
        bool reward;
        const char* nextKeyBefore;
        int keysAfter;
        bool openShown;
        const char* nextKeyAfter; // "" when the panel is gone
        const char* message;
    };
    const Case cases[] = {
        {"the cut leaves the timer running", 6870000, true, "01h05m", 0, false, "05m", ""},
        {"the video is left early", 6870000, false, "01h05m", 0, false, "01h05m", "RV_ERROR_USER-CANCELED"},
        // Last: it opens the player's one chest.
        {"the cut brings a key", 9000000, true, "30m", 1, true, "", ""},
    };
    StartService();
    StartGame();
    RunScript("TutorialCompleteStage", R"(["TutorialOpenChest"])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The keys are set on the server, so the game is restarted to read them; the rack and
        // popup are fetched after that because the earlier ones belong to the previous run.
        RunScript("TestSetKeys", "{\"keys\":0,\"agoMs\":" + std::to_string(c.agoMs) + "}");
        RestartGame();
        auto& rack = ReadyRack();
        Open(FirstChestId());
        EXPECT_FALSE(View().ChestButtons->activeSelf());
        ASSERT_TRUE(View().RewardView->activeInHierarchy());
        // Seconds pass between the server's answer and here: "30m" may read one minute less.
        const std::string before = Parameter(*View()._keyLabelParams, "nextKey");
        if (std::string(c.nextKeyBefore) == "30m")
            EXPECT_TRUE(before == "30m" || before == "29m") << before;
        else
            EXPECT_EQ(before, c.nextKeyBefore);
        EXPECT_EQ(Parameter(*View()._rewardedTimeLabelParams, "rewardedTime"), "1");

        auto& watch = Child("RewardView/WatchButton");
        ASSERT_EQ(TapOn(watch), &watch);
        Frames(1);
        Watch(c.reward);
        // Where no key is due the count is 0 before and after, so the end of loading is the real
        // signal there; in the last case the wait also needs the new key to reach the rack.
        ASSERT_TRUE(Pump([&] { return !Loading() && (c.reward ? rack.keys() == c.keysAfter : true); }));
        Frames(3);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(rack.keys(), c.keysAfter) << "the rack takes the popup's cut";
        EXPECT_EQ(View().ChestButtons->activeSelf(), c.openShown);
        EXPECT_EQ(View().RewardView->activeSelf(), !c.openShown);
        if (!c.openShown) {
            EXPECT_EQ(Parameter(*View()._keyLabelParams, "nextKey"), c.nextKeyAfter);
        } else {
            // The key the cut brought opens the chest through the rack.
            TapOpen();
            ASSERT_TRUE(Pump([&] { return Unlock() && Unlock()->context; })) << Message();
            EXPECT_EQ(rack.keys(), 0);
        }
    }
}
