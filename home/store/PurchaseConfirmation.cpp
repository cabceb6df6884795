/*
 * Runs the popup that asks before a purchase. The scene context fills the view and names the item
 * class; confirming calls the context's callback and leaves closing the popup to the store, while
 * going back unloads the popup here without buying. Both paths report to analytics.
 */
#include "home/store/PurchaseConfirmation.h"

#include "engine/RequiredReference.h"
#include "home/store/PurchaseConfirmationViewHandler.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneControl.h"

namespace Nimbrel::Scene {

void PurchaseConfirmation::Awake() {
    Engine::RequireReference(*this, _purchaseViewHandler, "_purchaseViewHandler");
}

void PurchaseConfirmation::OnSceneContext(std::shared_ptr<PurchaseConfirmationContext> given) {
    // Without a context nothing is filled in and _itemClass keeps its value, so no view event is
    // sent.
    if (!given)
        return;
    if (_purchaseViewHandler)
        _purchaseViewHandler->Populate(given->itemID, given->itemClass, given->currencyID, given->cost,
                                       given->itemsReceived, given->droppedItems, given->onItemClicked);
    // Kept as a member because OnBackClicked decides by it whether to send its event; gold and gem
    // packs send none there.
    _itemClass = given->itemClass;
    if (_itemClass == "chest")
        EventBroadcaster::Broadcast("app_popup_view", {{"name", "chest_details"}, {"location", "store"}});
}

void PurchaseConfirmation::OnConfirmClicked() {
    // Copied: the store's purchase may close this popup before the callback returns.
    auto confirm = context ? context->confirmPurchase : nullptr;
    // The callback may be empty. Since it may also close this popup, the code after it must not
    // touch members; the broadcast uses only literals.
    if (confirm)
        confirm();
    EventBroadcaster::Broadcast("app_popup_close", {{"name", "chest_results"},
                                                    {"location", "store"},
                                                    {"dismissed", "FALSE"},
                                                    {"action", "confirmed_purchase"}});
}

void PurchaseConfirmation::OnBackClicked() {
    Talvex::SceneManagement::SceneControl::Instance()->UnloadPopupScene(
        SceneManagement::SceneName::PURCHASE_CONFIRMATION);
    if (_itemClass == "chest")
        EventBroadcaster::Broadcast(
            "app_popup_close", {{"name", "chest_results"}, {"location", "store"}, {"dismissed", "TRUE"}});
}

} // namespace Nimbrel::Scene
