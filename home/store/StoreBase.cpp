/*
 * Gives store panels their common purchase steps: choosing the currency, opening the confirmation
 * popup and explaining a failed purchase. A confirmed popup calls back into the panel's
 * PurchaseItem, and an error showing that the listing is stale is passed on through
 * OnStoreOutdated, which the store screen answers with a reload.
 */
#include "home/store/StoreBase.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "home/store/PurchaseConfirmationContext.h"
#include "shell/scenes/SceneControl.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"

namespace Nimbrel::Store {

namespace {
// The service's published purchase error codes.
constexpr int kItemNotFound = 1047;
constexpr int kWrongVirtualCurrency = 1052;
constexpr int kWrongPrice = 1053;
constexpr int kInsufficientFunds = 1059;
} // namespace

void StoreBase::Awake() {
    auto& rt = Engine::Runtime::Current();
    if (auto* feedback = rt.FindWithTag(Feedback::FeedbackView::Tag))
        _feedbackView = feedback->GetComponent<Feedback::FeedbackView>();
    if (auto* loading = rt.FindWithTag(Common::LoadingViewHandler::Tag))
        _loadingViewHandler = loading->GetComponent<Common::LoadingViewHandler>();
}

void StoreBase::Message(const std::string& title, const std::string& text) {
    // Without a feedback view the message is dropped, so callers need no check of their own.
    if (_feedbackView)
        _feedbackView->ShowAutoHideMessage(title, text, kMessageSeconds, false);
}

std::string StoreBase::GetCurrency(const std::map<std::string, std::uint32_t>& prices) {
    // The order of this list sets the priority: prices in both "GO" and "GE" give "GE". Only the
    // presence of a code counts, not its amount, and an item with none of the three gives an empty
    // string.
    for (const char* code : {"RM", "GE", "GO"})
        if (prices.count(code))
            return code;
    return {};
}

void StoreBase::DisplayPurchaseConfirmation(
    const std::string& storeId, const std::string& itemId, const std::string& itemClass,
    const std::string& currencyID, int cost, std::optional<std::vector<Chest::ItemBundle>> itemsReceived,
    std::optional<std::vector<Chest::ChestDropBundle>> droppedItems,
    std::function<void(const PlayFab::ChestDropItem&)> onItemClicked) {
    auto context = std::make_shared<Scene::PurchaseConfirmationContext>();
    Engine::Ref<StoreBase> self(this);
    // The ids and cost are captured by value, so the purchase uses exactly what the popup was
    // opened with. The panel is held through a Ref: if it is gone by the time of the tap,
    // confirming does nothing.
    context->confirmPurchase = [self, storeId, itemId, currencyID, cost] {
        if (auto* panel = self.get())
            panel->PurchaseItem(storeId, itemId, currencyID, cost);
    };
    context->itemID = itemId;
    context->itemClass = itemClass;
    context->currencyID = currencyID;
    context->cost = cost;
    context->itemsReceived = std::move(itemsReceived);
    context->droppedItems = std::move(droppedItems);
    context->onItemClicked = std::move(onItemClicked);
    Talvex::SceneManagement::SceneControl::Instance()->LoadPopupScene(
        SceneManagement::SceneName::PURCHASE_CONFIRMATION, context, nullptr);
}

void StoreBase::ShowPurchaseErrorFeedback(int errorCode, const std::string& currency) {
    switch (errorCode) {
    // These three mean that the item, currency or price no longer matches the service's listing,
    // so trying again from the same panel would not help.
    case kItemNotFound:
    case kWrongVirtualCurrency:
    case kWrongPrice:
        // The message is sent before the signal, since handling the signal can reload the screen
        // this panel belongs to.
        Message("feedback_error", "store-out-of-date-error");
        OnStoreOutdated.Emit();
        return;
    case kInsufficientFunds:
        // Only gold and gems have their own shortage text; another currency, such as "RM", gets
        // the general connection error.
        if (currency == "GO")
            Message("feedback_alert", "store-insufficient-gold");
        else if (currency == "GE")
            Message("feedback_alert", "store-insufficient-gems");
        else
            Message("feedback_error", "ERROR_COULDNT_CONNECT_TO_STORE");
        return;
    default:
        Message("feedback_error", "ERROR_COULDNT_CONNECT_TO_STORE");
    }
}

} // namespace Nimbrel::Store
