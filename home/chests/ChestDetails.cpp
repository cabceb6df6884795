/*
 * Fills the popup for one tapped chest and turns its buttons into calls back to its opener, popup
 * scene changes and a rewarded video. Awake finds the shared services, and OnSceneContext uses the
 * inventory among them to look up the chest's catalog data before handing the drops to the view
 * handler. A watched video comes back through OnPresentationFinished, where a reward asks
 * PlayFabKeys to cut the key timer and the panel is redrawn from the answer. The loading view goes
 * up when a video is about to start and comes down with its outcome.
 */
#include "home/chests/ChestDetails.h"

#include "backend/PlayFabInventory.h"
#include "backend/PlayFabKeys.h"
#include "data/DescriptorTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "home/chests/ChestDetailsViewHandler.h"
#include "home/chests/DropTableWeightsContext.h"
#include "home/items/ItemBundle.h"
#include "shell/analytics/AnalyticsHub.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneControl.h"
#include "shell/services/RewardedVideoHandler.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"

#include <vector>

using Nimbrel::PlayFab::ChestDropItem;
using Nimbrel::PlayFab::NimbrelPlayFabErrorCode;
using Nimbrel::PlayFab::UpdateKeysResponse;
using Nimbrel::SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;

namespace Nimbrel::Scene {

namespace {

constexpr const char* kRewardedVideoTrigger = "cut_keytimer_rewarded_video";
constexpr float kMessageSeconds = 3;

// The video events take the address of this map, so it has static lifetime instead of being built
// for each call.
const EventBroadcaster::Parameters kVideoParameters = {{"name", "chest_details"}, {"location", "lobby"}};

} // namespace

// A tag that matches nothing leaves its pointer null. The methods below test each service before
// use, so a failed lookup costs only the feature behind it.
void ChestDetails::Awake() {
    Engine::RequireReference(*this, _chestDetailsViewHandler, "_chestDetailsViewHandler");
    Engine::RequireReference(*this, _rewardedVideoHandler, "_rewardedVideoHandler");
    EventBroadcaster::Broadcast("app_popup_view", {{"name", "chest_details"}, {"location", "lobby"}});
    auto& runtime = Engine::Runtime::Current();
    if (auto* playFab = runtime.FindWithTag("PlayFab")) {
        _playFabInventory = playFab->GetComponent<PlayFab::PlayFabInventory>();
        _playFabKeys = playFab->GetComponent<PlayFab::PlayFabKeys>();
    }
    if (auto* loading = runtime.FindWithTag(Common::LoadingViewHandler::Tag))
        _loadingViewHandler = loading->GetComponent<Common::LoadingViewHandler>();
    if (auto* feedback = runtime.FindWithTag(Feedback::FeedbackView::Tag))
        _feedbackView = feedback->GetComponent<Feedback::FeedbackView>();
}

void ChestDetails::OnSceneContext(std::shared_ptr<ChestDetailsContext> given) {
    if (!given || !_chestDetailsViewHandler)
        return;
    // The backend gives one amount range per drop entry, in the same order.
    std::vector<Chest::ChestDropBundle> dropped;
    // Pairs the two lists by index and pads a short dropAmount: with 3 drop items and 2 amounts,
    // the third entry gets a default DropAmountData instead of a read past the end.
    for (std::size_t i = 0; i < given->chestDropItems.size(); ++i)
        dropped.push_back({given->chestDropItems[i],
                           i < given->dropAmount.size() ? given->dropAmount[i] : PlayFab::DropAmountData{}});
    // Only the codes of the currencies are used, not their amounts: each is paired with its range
    // from currenciesQuantity, or with a default range when the code has none there.
    std::vector<Chest::ItemBundle> received;
    if (given->currencies)
        for (const auto& [code, amount] : *given->currencies) {
            auto range = given->currenciesQuantity.find(code);
            received.push_back(
                {code, range == given->currenciesQuantity.end() ? PlayFab::DropAmountData{} : range->second});
        }
    // Below one key the timer panel takes the place of the buttons. With a key in hand neither
    // view method is called here, so the view keeps the state its template gave it.
    if (given->keys < 1)
        _chestDetailsViewHandler->ShowRewardedView(given->nextKey, given->rewardedTime);

    const std::string& itemId = given->itemInstance.ItemId;
    // The lookup's callback writes to this local by reference and the value is read right after
    // the call, so the code depends on GetItemById answering before it returns.
    bool found = false;
    if (_playFabInventory)
        _playFabInventory->GetItemById(
            itemId,
            [&](const CatalogItem& catalogItem) {
                // Set before the custom data is parsed, so unreadable data logs its own error and
                // not the missing-item one as well.
                found = true;
                auto data = Chest::ChestCustomData::FromJson(catalogItem.CustomData);
                if (!data) {
                    Engine::Log::Error("The chest's catalog data cannot be read: " + itemId + ": " +
                                       data.error().Message);
                    return;
                }
                // An item can be clicked long after this method has returned, so the click
                // callback holds a Ref and does nothing once the popup is gone.
                Engine::Ref<ChestDetails> self(this);
                _chestDetailsViewHandler->PopulateChestInfo(data->type, data->arena, received, dropped,
                                                            [self](const ChestDropItem& item) {
                                                                if (auto* popup = self.get())
                                                                    popup->OnItemsClick(item);
                                                            });
            },
            [] {});
    // Also reached when Awake found no inventory component, since found then stays false.
    if (!found)
        Engine::Log::Error("There is no catalog item for this item id: " + itemId);
}

void ChestDetails::OnOpenButtonClick() {
    // The rack opens the chest; this popup stays until the opening is collected, or on a failure.
    if (context && context->openChest)
        context->openChest();
    // The dismissed value tells the two ways out apart: FALSE with an action for the open button,
    // TRUE from OnCloseClick.
    EventBroadcaster::Broadcast(
        "app_popup_close",
        {{"name", "chest_details"}, {"location", "lobby"}, {"dismissed", "FALSE"}, {"action", "open_chest"}});
}

void ChestDetails::OnCloseClick() {
    if (auto* control = SceneControl::Instance())
        control->UnloadPopupScene(SceneName::CHEST_DETAILS);
    EventBroadcaster::Broadcast("app_popup_close",
                                {{"name", "chest_details"}, {"location", "lobby"}, {"dismissed", "TRUE"}});
}

void ChestDetails::OnWatchRewardedVideoClick() {
    if (!_rewardedVideoHandler)
        return;
    // The three callbacks can arrive after the player has closed the popup, so each holds its own
    // copy of the Ref and tests it before calling a member.
    Engine::Ref<ChestDetails> self(this);
    _rewardedVideoHandler->ShowRewardedVideo(
        kRewardedVideoTrigger, "chest_details",
        [self](const std::string& trigger, bool ready) {
            if (self)
                self->WillPresentRewardedVideo(trigger, ready);
        },
        [self](const std::string& trigger, bool reward) {
            if (self)
                self->OnPresentationFinished(trigger, reward);
        },
        [self](const std::string& trigger) {
            if (self)
                self->OnPresentationError(trigger);
        });
}

void ChestDetails::WillPresentRewardedVideo(const std::string& /*triggerName*/, bool isAdReady) {
    Engine::Log::Info("[RewardedVideo] WillPresentRewardedVideo");
    // Returns before the loading view is shown, so this path has nothing to hide.
    if (!isAdReady) {
        ShowMessage("feedback_error", "RV_ERROR_NO-VIDEO");
        return;
    }
    Talvex::Analytics::AnalyticsHub::SocialSendEvent("ads_rewarded_video_start", &kVideoParameters);
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
}

void ChestDetails::OnPresentationFinished(const std::string& /*triggerName*/, bool shouldReward) {
    if (!shouldReward) {
        Talvex::Analytics::AnalyticsHub::SocialSendEvent("ads_rewarded_video_quit", &kVideoParameters);
        ShowMessage("feedback_alert", "RV_ERROR_USER-CANCELED");
        HideLoading();
        return;
    }
    // Sent before the key request, so the event records the watched video whether or not the
    // server then grants the cut.
    Talvex::Analytics::AnalyticsHub::SocialSendEvent("ads_rewarded_video_end", &kVideoParameters);
    if (!_playFabKeys) {
        ShowMessage("feedback_error", "RV_ERROR_GENERIC");
        HideLoading();
        return;
    }
    Engine::Ref<ChestDetails> self(this);
    // Shared by both failure callbacks, which drop the error code or text and show the same
    // generic message. It must hide the loading view, because WillPresentRewardedVideo put it up
    // and no other step of a failed request takes it down.
    auto failed = [self] {
        if (auto* popup = self.get()) {
            popup->ShowMessage("feedback_error", "RV_ERROR_GENERIC");
            popup->HideLoading();
        }
    };
    _playFabKeys->KeyReduceTimeUsingRV(
        [self](const UpdateKeysResponse& response) {
            auto* popup = self.get();
            if (!popup)
                return;
            // The opener receives the new key state before the popup redraws itself from the same
            // response.
            if (popup->context && popup->context->onRewarded)
                popup->context->onRewarded(response);
            // Comes before the view handler test, so the loading view goes away even when there is
            // no panel to redraw.
            popup->HideLoading();
            if (!popup->_chestDetailsViewHandler)
                return;
            // A cut may still leave the player without a key: Keys 0 with a NextKey of 5,400,000
            // ms redraws the panel with 01h30m, while Keys 1 brings the buttons back.
            if (response.Keys >= 1)
                popup->_chestDetailsViewHandler->HideRewardedView();
            else
                popup->_chestDetailsViewHandler->ShowRewardedView(response.NextKey, response.RewardedTime);
        },
        [failed](NimbrelPlayFabErrorCode) { failed(); }, [failed](const std::string&) { failed(); });
}

void ChestDetails::OnPresentationError(const std::string& /*triggerName*/) {
    ShowMessage("feedback_error", "RV_ERROR_GENERIC");
    HideLoading();
}

// Only a drop table entry has weights of its own to show, so a click on an entry of another type
// does nothing.
void ChestDetails::OnItemsClick(const ChestDropItem& item) {
    if (item.Type != PlayFab::ChestDropItemIdType::TableId)
        return;
    auto tableContext = std::make_shared<DropTableWeightsContext>();
    tableContext->item = item;
    if (auto* control = SceneControl::Instance())
        control->LoadPopupScene(SceneName::DROP_TABLE_WEIGHTS, tableContext, nullptr);
}

void ChestDetails::ShowMessage(const std::string& title, const std::string& message) {
    if (_feedbackView)
        _feedbackView->ShowAutoHideMessage(title, message, kMessageSeconds, false);
}

void ChestDetails::HideLoading() {
    if (_loadingViewHandler)
        _loadingViewHandler->Hide();
}

} // namespace Nimbrel::Scene
