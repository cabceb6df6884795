/*
 * Fills a row of currency packs from a store and buys one once the confirmation popup calls back.
 * Populate builds a tile for a listing the catalog knows, and the tile's click passes the
 * listing's price and contents to the popup. PurchaseItem asks the server first and changes the
 * local balances after a success, so a refusal leaves nothing to undo. While the panel is alive,
 * both outcomes end in a resync that emits OnItemPurchased, so listeners must cope with two
 * signals for one successful purchase. Awake has to run first, because it finds the inventory.
 */
#include "home/store/StoreCurrency.h"

#include "backend/PlayFabInventory.h"
#include "data/BackendItems.h"
#include "data/PlayerInfo.h"
#include "engine/GameObject.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "home/store/PackCurrency.h"
#include "platform/backend/EconomyModels.h"
#include "shell/scenes/SceneControl.h"
#include "shell/ui/LoadingViewHandler.h"

namespace Nimbrel::Scene {

namespace {
void UnloadConfirmation() {
    Talvex::SceneManagement::SceneControl::Instance()->UnloadPopupScene(
        SceneManagement::SceneName::PURCHASE_CONFIRMATION);
}
} // namespace

void StoreCurrency::Awake() {
    StoreBase::Awake();
    Engine::RequireReference(*this, _container, "_container");
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");
    // Without the tagged object the inventory pointer stays null, and Populate then builds no
    // tiles.
    if (auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab"))
        _playFabInventory = playFab->GetComponent<PlayFab::PlayFabInventory>();
}

void StoreCurrency::Populate(const PlayFab::Store& store) {
    if (!_playFabInventory)
        return;
    // The catalog callback below captures rt and the loop's listing by reference. That holds only
    // while the answer comes before GetItemsByIds returns; a deferred answer would read a loop
    // variable that is gone.
    auto& rt = Engine::Runtime::Current();
    for (const auto& listing : store.storeItems) {
        // Answered from the cached catalog before it returns, so tiles keep the listing's order.
        _playFabInventory->GetItemsByIds(
            {listing.ItemId},
            [&, storeId = store.id](const PlayFab::PlayFabInventory::CatalogItems& found) {
                // A listing the catalog doesn't know gets no tile, and the loop goes on with the
                // next.
                if (found.empty())
                    return;
                const CatalogItem& item = found.front();
                const std::string currency = GetCurrency(listing.VirtualCurrencyPrices);
                // The count check comes first because at() throws on a missing key; a listing
                // without a price in the chosen currency counts as 0.
                const auto price = listing.VirtualCurrencyPrices.count(currency)
                                       ? static_cast<int>(listing.VirtualCurrencyPrices.at(currency))
                                       : 0;
                // A bundled currency is a fixed amount, given to the popup as a range whose ends
                // are equal: 500 becomes {500, 500}.
                std::vector<Chest::ItemBundle> received;
                if (item.Bundle)
                    for (const auto& [code, amount] : item.Bundle->BundledVirtualCurrencies)
                        received.push_back({code, {static_cast<int>(amount), static_cast<int>(amount)}});
                // The tile has room for one number, so a bundle of several currencies shows its
                // first, while the popup receives them all.
                const int shown = received.empty() ? 0 : received.front().amount.min;
                auto* object = rt.Instantiate(_packTemplate, _container);
                auto* tile = object ? object->GetComponent<PackCurrency>() : nullptr;
                if (!tile)
                    return;
                object->SetAsLastSibling();
                // The click comes long after this callback has ended, so the handler holds copies
                // of the values and a Ref that yields null once the panel is gone.
                Engine::Ref<StoreCurrency> self(this);
                tile->OnItemClick
                    .Connect([self, storeId, itemId = listing.ItemId, itemClass = item.ItemClass, currency,
                              price, received] {
                        if (auto* panel = self.get())
                            panel->DisplayPurchaseConfirmation(storeId, itemId, itemClass, currency, price,
                                                               received, std::nullopt, nullptr);
                    })
                    .Release();
                tile->Populate(listing.ItemId, listing.ItemId, std::to_string(shown), std::to_string(price));
            },
            nullptr);
    }
}

void StoreCurrency::PurchaseItem(const std::string& storeId, const std::string& itemId,
                                 const std::string& currencyID, int cost) {
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
    Engine::Ref<StoreCurrency> self(this);
    _playFabInventory->PurchaseItem(
        storeId, itemId, currencyID, cost,
        [self, itemId, currencyID, cost](const Platform::Backend::PurchaseItemResult&) {
            auto* panel = self.get();
            if (!panel)
                return;
            // The server credited every currency of the bundle; so does the local copy.
            std::vector<std::pair<std::string, int>> amounts;
            // Filled through a reference and read a few lines below, so this too needs the answer
            // before the call returns. An item missing from the catalog leaves the list empty, and
            // the credit then shows after the resync.
            panel->_playFabInventory->GetItemsByIds(
                {itemId},
                [&](const PlayFab::PlayFabInventory::CatalogItems& found) {
                    if (!found.empty() && found.front().Bundle)
                        for (const auto& [code, amount] : found.front().Bundle->BundledVirtualCurrencies)
                            amounts.emplace_back(code, static_cast<int>(amount));
                },
                nullptr);
            UnloadConfirmation();
            if (panel->_loadingViewHandler)
                panel->_loadingViewHandler->Hide();
            panel->Message("feedback_purchase", "store-purchase-confirmation");
            // A pack that costs 80 and bundles 500 takes 80 from one balance and adds 500 to the
            // other; the counters are refreshed once, after both.
            panel->_playerInfo->SubtractCurrency(currencyID, cost, false);
            for (const auto& [code, amount] : amounts)
                panel->_playerInfo->AddCurrency(code, amount, false);
            panel->_playerInfo->UpdateUiCurrencies();
            panel->OnItemPurchased.Emit();
            // An earlier purchase whose answer came too late is in the server's balances only.
            panel->_playFabInventory->ResyncWithServer([self] {
                if (auto* shown = self.get())
                    shown->OnItemPurchased.Emit();
            });
        },
        [self, currencyID](int errorCode) {
            auto* panel = self.get();
            if (!panel)
                return;
            // No balance was touched before the answer, so an error needs only the message and the
            // closing of both views.
            panel->ShowPurchaseErrorFeedback(errorCode, currencyID);
            UnloadConfirmation();
            if (panel->_loadingViewHandler)
                panel->_loadingViewHandler->Hide();
            // The purchase may have gone through although its answer was lost.
            panel->_playFabInventory->ResyncWithServer([self] {
                if (auto* shown = self.get())
                    shown->OnItemPurchased.Emit();
            });
        });
}

} // namespace Nimbrel::Scene
