/*
 * Opens chests from the home screen's rack against the backend and compares three views of the
 * result: what the rack and popups show, what the game's cached inventory and player info hold,
 * and what the server reports. The details context leads to the unlock popup, whose collect button
 * closes both. One test takes the successful path, first free and then paid with a key; the others
 * inject backend faults or remove the keys and check that the game's copy stays put or catches up
 * with the server. Server state set by script reaches the game through a restart.
 */
#include "tests/home/ChestRun.h"

#include "backend/PlayFabChest.h"
#include "backend/PlayFabInventory.h"
#include "backend/PlayFabKeys.h"
#include "data/PlayerInfo.h"
#include "data/UserInventory.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizationParams.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "home/chests/ChestDetailsViewHandler.h"
#include "home/chests/ChestView.h"
#include "shell/scenes/SceneControl.h"
#include "shell/tutorial/HandHelper.h"
#include "shell/ui/LoadingViewHandler.h"

#include <algorithm>
#include <map>

using namespace std::chrono_literals;
using Nimbrel::PlayFab::NimbrelPlayFabErrorCode;
using Nimbrel::PlayFab::UpdateKeysResponse;

namespace {

using Holdings = std::map<std::string, std::pair<std::string, int>>;

// Keyed by instance id, so two inventories compare equal whatever order their items come in. Items
// without a use count get -1, which keeps them apart from items with 0 uses left. The overload
// below does the same for the backend's own item type, making the game's cache and the server's
// answer comparable.
Holdings Of(const std::vector<Nimbrel::ItemInstance>& items) {
    Holdings out;
    for (const auto& item : items)
        out[item.ItemInstanceId] = {item.ItemId, item.RemainingUses.value_or(-1)};
    return out;
}

Holdings Of(const std::vector<Platform::Backend::ItemInstance>& items) {
    Holdings out;
    for (const auto& item : items)
        out[item.ItemInstanceId] = {item.ItemId, item.RemainingUses.value_or(-1)};
    return out;
}

std::string Value(const EventBroadcaster::Parameters& params, const std::string& key) {
    for (const auto& [k, v] : params)
        if (k == key)
            return v;
    return "<none>";
}

class ChestRack : public ChestRun {
protected:
    Nimbrel::PlayFab::PlayFabChest& Chests() const {
        return *runtime->FindWithTag("PlayFab")->GetComponent<Nimbrel::PlayFab::PlayFabChest>();
    }
    bool Loading() const {
        auto* tagged = runtime->FindWithTag(Nimbrel::Common::LoadingViewHandler::Tag);
        return tagged && tagged->GetComponent<Nimbrel::Common::LoadingViewHandler>()->isShowing();
    }
    // Tests know a chest by its catalog id, while slots and the server calls use the instance id.
    // The first match wins, and an empty string means the player holds none.
    std::string ChestOf(const std::string& itemId) const {
        for (const auto& item : assets.userInventory->itemInstances)
            if (item.ItemId == itemId)
                return item.ItemInstanceId;
        return {};
    }
    // Taps the chest's slot and waits for the details popup with its context.
    std::shared_ptr<Nimbrel::Scene::ChestDetailsContext> OpenDetails(const std::string& instanceId) {
        auto* slot = Slot(instanceId);
        EXPECT_TRUE(slot);
        if (!slot)
            return nullptr;
        TapOn(slot->gameObject());
        EXPECT_TRUE(Pump([&] { return Details() && Details()->context; })) << Message();
        // Sharing ownership of the context lets a test go on using it, for example to call
        // openChest, without reaching through the popup again.
        return Details() ? Details()->context : nullptr;
    }
    UpdateKeysResponse ServerKeys() {
        // The answer arrives in a callback during later frames, so the optional tells "not
        // answered yet" from an answer of zero keys. Asking the backend here, instead of reading
        // rack.keys(), is what lets a test catch the two drifting apart.
        std::optional<UpdateKeysResponse> answer;
        runtime->FindWithTag("PlayFab")->GetComponent<Nimbrel::PlayFab::PlayFabKeys>()->UpdateKeys(
            [&](const UpdateKeysResponse& r) { answer = r; },
            [&](NimbrelPlayFabErrorCode c) { ADD_FAILURE() << static_cast<int>(c); },
            [&](const std::string& m) { ADD_FAILURE() << m; });
        EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
        return answer.value_or(UpdateKeysResponse{});
    }
    // A player with two chests, the tutorial's one from the start and a second one.
    void TwoChests() {
        StartService();
        StartGame();
        RunScript("TestGrant", R"({"items":["chest-common-arena-2"]})");
        // The grant changes only the server's inventory; the restart makes the game load the
        // second chest and give it a slot.
        RestartGame();
    }
};

} // namespace

TEST_F(ChestRack, AChestOpenedFromTheRackIsSpentOnTheServerAndCollectedFromItsPopup) {
    TwoChests();
    auto& rack = ReadyRack();
    EXPECT_EQ(KeysLabel(), "3");
    EXPECT_EQ(TimeLabel(), "MAX");
    const std::string tutorialChest = ChestOf("chest-common-arena-1");
    const std::string secondChest = ChestOf("chest-common-arena-2");
    ASSERT_TRUE(Slot(tutorialChest) && Slot(secondChest));
    EXPECT_EQ(Slot(secondChest)->_chestImage->sprite, "Sprites/Chests/common-small");
    EXPECT_EQ(Slot(secondChest)->_arenaText->gameObject().GetComponent<Engine::Text>()->text, "Arena 2");
    int closes = 0;
    // Counts the rack's close callback: collecting takes down two popups but must report a single
    // close.
    rack.onChestUnlockClose = [&] { ++closes; };

    // The tap asks for the contents and opens the details over the rack.
    auto details = OpenDetails(tutorialChest);
    ASSERT_TRUE(details);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(details->itemInstance.ItemInstanceId, tutorialChest);
    EXPECT_EQ(details->keys, 3);
    ASSERT_TRUE(details->currencies);
    EXPECT_EQ(details->currenciesQuantity.at("GO"), (Nimbrel::PlayFab::DropAmountData{40, 80}));
    EXPECT_EQ(details->dropAmount.size(), 3u);

    // The first opening is the tutorial's: free, and the hand points at the collect button.
    const int goldBefore = assets.playerInfo->Currency("GO");
    // The gold is read just before this tap, so the difference later is exactly what the opening
    // granted.
    TapOpen();
    ASSERT_TRUE(Pump([&] { return Unlock() && Unlock()->context; })) << Message();
    auto* popup = Unlock();
    ASSERT_TRUE(popup->context && popup->context->isTutorial);
    const auto& opened = *popup->context;
    EXPECT_EQ(KeysLabel(), "3");
    EXPECT_EQ(Slot(tutorialChest), nullptr);
    // The maps compared next fold entries with the same instance id into one, so the sizes are
    // compared as well to catch an item added twice.
    EXPECT_EQ(assets.userInventory->itemInstances.size(), ServerInventory().Inventory.size());
    EXPECT_EQ(Of(assets.userInventory->itemInstances), Of(ServerInventory().Inventory));
    ASSERT_TRUE(opened.unlockResult.VirtualCurrency);
    EXPECT_EQ(assets.playerInfo->Currency("GO"),
              goldBefore + static_cast<int>(opened.unlockResult.VirtualCurrency->at(0).second));
    EXPECT_EQ(assets.playerInfo->Currency("GO"), ServerInventory().VirtualCurrency.at("GO"));
    const auto& done = *assets.playerInfo->tutorialsCompleted;
    EXPECT_NE(std::find(done.begin(), done.end(), "TutorialOpenChest"), done.end());
    auto spent = EventsNamed("game_resource_update");
    ASSERT_FALSE(spent.empty());
    EXPECT_EQ(Value(spent.back(), "subtype"), "chest");
    // The total counts the chests still held: two before the opening, one after it. The second
    // opening below brings it to 0.
    EXPECT_EQ(Value(spent.back(), "new_total"), "1");

    // Lines pop in once the opening has played, then the collect button with the hand.
    auto* collect = popup->_buttonCollect;
    ASSERT_TRUE(Pump([&] { return collect->activeInHierarchy() && popup->hand(); }));
    Frames(12);
    const std::size_t tiles =
        opened.unlockResult.GrantedItems.size() + opened.unlockResult.VirtualCurrency->size();
    // Two tiles share a line and an odd last one gets a line of its own: 4 tiles need (4 + 1) / 2
    // = 2 lines, 5 tiles need 3.
    EXPECT_EQ(popup->_contentContainer->childCount(), (tiles + 1) / 2);
    // Only active tiles are counted, because a half-filled line can hold a second tile that is
    // switched off.
    std::size_t shown = 0;
    for (auto* line : popup->_contentContainer->children())
        for (auto* tile : line->children())
            shown += tile->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, tiles);
    EXPECT_TRUE(popup->hand()->gameObject().activeInHierarchy());

    // A finger on the collect button, through the hand's blocker, closes both popups.
    Frames(15);
    TapOn(*collect);
    ASSERT_TRUE(Pump([&] { return !Unlock() && !Details(); }));
    EXPECT_EQ(closes, 1);
    auto closed = EventsNamed("app_popup_close");
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(Value(closed.back(), "name"), "chest_results");

    // The second opening spends a key on the server and shows no hand.
    details = OpenDetails(secondChest);
    ASSERT_TRUE(details);
    TapOpen();
    ASSERT_TRUE(Pump([&] { return Unlock() && Unlock()->context; })) << Message();
    EXPECT_FALSE(Unlock()->context->isTutorial);
    // 3 - 1 = 2 has to appear in the rack, on its label and on the server; the free opening before
    // it left all three keys in place.
    EXPECT_EQ(rack.keys(), 2);
    EXPECT_EQ(KeysLabel(), "2");
    EXPECT_EQ(ServerKeys().Keys, 2);
    auto keyEvents = EventsNamed("game_resource_update");
    auto key = std::find_if(keyEvents.begin(), keyEvents.end(),
                            [](const auto& p) { return Value(p, "name") == "key"; });
    ASSERT_NE(key, keyEvents.end());
    EXPECT_EQ(Value(*key, "amount"), "-1");
    EXPECT_EQ(Value(*key, "new_total"), "2");
    ASSERT_TRUE(Pump([&] { return Unlock()->_buttonCollect->activeInHierarchy(); }));
    EXPECT_EQ(Unlock()->hand(), nullptr);
    auto chestEvents = EventsNamed("game_resource_update");
    // The same event name reports keys and other resources, and the list covers the whole run.
    // Filtered to chests, it must hold one entry for each of the two openings.
    std::erase_if(chestEvents, [](const auto& p) { return Value(p, "subtype") != "chest"; });
    ASSERT_EQ(chestEvents.size(), 2u);
    EXPECT_EQ(Value(chestEvents.back(), "new_total"), "0") << "the last chest";

    // The same chest again: the server no longer has it and nothing changes here.
    const auto cache = assets.userInventory->itemInstances;
    std::optional<NimbrelPlayFabErrorCode> refused;
    // The opened chest has no slot left to tap, so the request goes straight to the backend
    // component. The refusal has to come through the error code callback; the success and message
    // callbacks both fail the test.
    Chests().UnlockChestUsingMultiplier(
        tutorialChest, [&](const auto&) { ADD_FAILURE() << "opened twice"; },
        [&](NimbrelPlayFabErrorCode code) { refused = code; },
        [&](const std::string& m) { ADD_FAILURE() << m; }, false);
    ASSERT_TRUE(Pump([&] { return refused.has_value(); }));
    EXPECT_EQ(*refused, NimbrelPlayFabErrorCode::ChestInstanceNotFound);
    EXPECT_EQ(assets.userInventory->itemInstances, cache);
    EXPECT_EQ(ServerKeys().Keys, 2);
}

TEST_F(ChestRack, AFailedOpeningShowsItsMessageAndChangesNothing) {
    struct Case {
        const char* name;
        bool outage; // else the keys are spent
        const char* message;
    };
    const Case cases[] = {
        {"the backend fails", true, "ERROR_COULDNT_CONNECT_TO_SERVER"},
        {"no key left", false, "ERROR_INSUFFICIENT_KEYS"},
    };
    StartService();
    StartGame();
    // With the tutorial stage done the opening is no longer free, so the key count decides whether
    // the server accepts it.
    RunScript("TutorialCompleteStage", R"(["TutorialOpenChest"])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The outage case gets full keys, so a lack of keys cannot be the reason its opening
        // fails.
        RunScript("TestSetKeys", c.outage ? R"({"keys":3,"agoMs":0})" : R"({"keys":0,"agoMs":0})");
        RestartGame();
        auto& rack = ReadyRack();
        int errors = 0;
        rack.onChestOpenError = [&] { ++errors; };
        const std::string chest = FirstChestId();
        auto details = OpenDetails(chest);
        ASSERT_TRUE(details);
        // The copies are taken after the popup opened and before the attempt, so any later
        // difference comes from the failed opening alone.
        const auto cache = assets.userInventory->itemInstances;
        const int gold = assets.playerInfo->Currency("GO");
        const int keys = rack.keys();
        if (c.outage) {
            // Set only once the details are open, since the fault would otherwise be able to hit
            // the calls that start the game and fill the popup.
            service->SetFault("ExecuteCloudScript", {NimbrelBackend::FaultKind::ServerError});
            TapOpen();
        } else {
            // Without a key the popup offers the video in place of its open button; the server still
            // refuses an opening asked through the rack, as from a client whose key count is stale.
            EXPECT_TRUE(Details()->_chestDetailsViewHandler->RewardView->activeSelf());
            EXPECT_FALSE(Details()->_chestDetailsViewHandler->ChestButtons->activeSelf());
            details->openChest();
        }
        ASSERT_TRUE(Pump([&] { return Message() == c.message; })) << Message();
        // The fault must go before the checks below, which ask the server for its inventory and
        // keys, and before the next case runs its scripts.
        service->ClearFaults();
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(Loading());
        EXPECT_TRUE(Details()) << "the details stay open";
        EXPECT_EQ(Unlock(), nullptr);
        EXPECT_NE(Slot(chest), nullptr);
        EXPECT_EQ(rack.keys(), keys);
        EXPECT_EQ(assets.userInventory->itemInstances, cache);
        EXPECT_EQ(assets.playerInfo->Currency("GO"), gold);
        EXPECT_EQ(Of(ServerInventory().Inventory), Of(cache));
        EXPECT_EQ(ServerKeys().Keys, keys);
    }
}

TEST_F(ChestRack, ARetryAfterAnOpeningWhoseAnswerWasLostShowsTheServersHoldingsNotAFailure) {
    StartService();
    StartGame();
    RunScript("TutorialCompleteStage", R"(["TutorialOpenChest"])");
    RestartGame();
    ReadyRack();
    const std::string chest = FirstChestId();
    // The details have to be open before the faults are set, so that the opening itself is the
    // call that meets them.
    ASSERT_TRUE(OpenDetails(chest));
    // The server opens the chest, the answer never reaches the game, and neither does the server's
    // inventory the rack asks for after the failure.
    service->SetFault("ExecuteCloudScript", {NimbrelBackend::FaultKind::ServerError, {}, 1, true});
    // Each fault is good for one call, so the retry and the later inventory reads get through
    // without clearing anything. The last argument separates the two: true lets the server do the
    // work and loses only the answer, false fails the call itself.
    service->SetFault("GetUserInventory", {NimbrelBackend::FaultKind::ServerError, {}, 1, false});
    TapOpen();
    ASSERT_TRUE(Pump([&] { return Message() == "ERROR_COULDNT_CONNECT_TO_SERVER"; })) << Message();
    ASSERT_TRUE(Details()) << "the details stay open for a retry";
    // The slot remains because the game has learned nothing yet: its cached inventory still lists
    // a chest the server has already spent.
    EXPECT_NE(Slot(chest), nullptr);

    // The retry finds the chest gone: the rack takes the server's holdings and says nothing failed.
    Frames(100); // the message hides by itself
    TapOpen();
    ASSERT_TRUE(Pump([&] { return !Details() && !Loading() && Slot(chest) == nullptr; })) << Message();
    // A few more frames give a late error message the chance to appear before its absence is
    // checked.
    Frames(5);
    EXPECT_NE(Message(), "ERROR_CHEST_NOT_FOUND");
    EXPECT_EQ(Unlock(), nullptr);
    // Comparing all holdings, not just the missing chest, shows that the refresh also brought in
    // the items granted by the opening whose answer was lost.
    EXPECT_EQ(Of(assets.userInventory->itemInstances), Of(ServerInventory().Inventory))
        << "what the lost opening granted is in the game's inventory";
}
