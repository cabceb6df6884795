/*
 * Shows one chest offer, previews its possible contents, and buys and opens it in one go. Populate
 * stores the offer in the panel's fields, ItemClicked fetches the chest's rewards and hands both
 * to the confirmation popup, and PurchaseItem starts the routine that buys and then unlocks.
 * _boughtChest links separate attempts: it is set once the server has sold a chest and cleared
 * when that chest is opened or a resync finds it gone. A failed opening therefore leads to another
 * opening, not to a second charge.
 */
#include "home/store/StoreSpecial.h"

#include "backend/ItemConversion.h"
#include "backend/PlayFabChest.h"
#include "backend/PlayFabInventory.h"
#include "data/BackendItems.h"
#include "data/Descriptors.h"
#include "data/PlayerInfo.h"
#include "engine/Completion.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "home/chests/ChestContext.h"
#include "home/chests/DropTableWeightsContext.h"
#include "platform/backend/EconomyModels.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneControl.h"
#include "shell/ui/LoadingViewHandler.h"

#include <string>
#include <variant>

namespace Nimbrel::Scene {

namespace {
using SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;
} // namespace

void StoreSpecial::Awake() {
    StoreBase::Awake();
    Engine::RequireReference(*this, _price, "_price");
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");
    // Both services sit on the same tagged object. If it isn't found they stay null, and Populate,
    // ItemClicked and PurchaseItem each return without effect.
    if (auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab")) {
        _playFabInventory = playFab->GetComponent<PlayFab::PlayFabInventory>();
        _playFabChest = playFab->GetComponent<PlayFab::PlayFabChest>();
    }
}

// Returns 0 when there is no regular price, which also keeps the division below from dividing by
// zero, and when the offer is no cheaper than usual.
int StoreSpecial::DiscountPercent(std::int64_t cost, std::int64_t regular) {
    if (regular <= 0 || cost >= regular)
        return 0;
    // Adding regular - 1 before the integer division rounds up, so a real discount never shows as
    // 0: 999 against 1000 gives off = 100, and (100 + 999) / 1000 is 1. The 64-bit type leaves
    // room for the multiplication by 100.
    const std::int64_t off = 100 * (regular - cost);
    return static_cast<int>((off + regular - 1) / regular);
}

void StoreSpecial::Populate(const PlayFab::Store& store) {
    _storeId = store.id;
    if (!_playFabInventory)
        return;
    // The panel has a single set of fields and widgets, so with several listings a later one
    // overwrites what an earlier one set.
    for (const auto& listing : store.storeItems) {
        _itemId = listing.ItemId;
        _playFabInventory->GetItemsByIds(
            {listing.ItemId},
            [&](const PlayFab::PlayFabInventory::CatalogItems& found) {
                if (found.empty())
                    return;
                const CatalogItem& item = found.front();
                _cost = 0;
                _currency = GetCurrency(listing.VirtualCurrencyPrices);
                _itemClass = item.ItemClass;
                // The regular price comes from the catalog and the offer's price from the listing,
                // compared in the same currency. An item with no catalog price in that currency
                // gets 0, which rules out a discount.
                const auto regular = item.VirtualCurrencyPrices.count(_currency)
                                         ? std::int64_t{item.VirtualCurrencyPrices.at(_currency)}
                                         : 0;
                if (listing.VirtualCurrencyPrices.count(_currency))
                    _cost = static_cast<int>(listing.VirtualCurrencyPrices.at(_currency));
                // An offer of 600 against a regular 800 shows 25%; at 800 or more the bonus
                // container is hidden.
                if (_cost < regular) {
                    if (_bonusLabel)
                        _bonusLabel->text = std::to_string(DiscountPercent(_cost, regular)) + "%";
                } else if (_bonusContainer) {
                    _bonusContainer->SetActive(false);
                }
                if (_price)
                    _price->text = std::to_string(_cost);
                // Icons are looked up by currency code and by item id in the same map; an id
                // without a descriptor leaves the sprite as it was.
                if (_itemDescriptors) {
                    if (auto f = _itemDescriptors->map.find(_currency);
                        _currencyIcon && f != _itemDescriptors->map.end())
                        _currencyIcon->sprite = f->second.icon;
                    if (auto f = _itemDescriptors->map.find(_itemId);
                        _icon && f != _itemDescriptors->map.end())
                        _icon->sprite = f->second.icon;
                }
            },
            nullptr);
    }
}

// The popup needs the chest's contents, so it opens only after the rewards have arrived; until
// then the loading view is up.
void StoreSpecial::ItemClicked() {
    if (!_playFabChest)
        return;
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
    Engine::Ref<StoreSpecial> self(this);
    // Generic parameters let this one handler serve both failure callbacks of ChestRewards,
    // whatever arguments they pass.
    auto failed = [self](auto&&...) {
        if (auto* panel = self.get()) {
            if (panel->_loadingViewHandler)
                panel->_loadingViewHandler->Hide();
            panel->Message("feedback_error", "ERROR_COULDNT_CONNECT_TO_STORE");
        }
    };
    _playFabChest->ChestRewards(
        _itemId,
        [self](const PlayFab::ChestRewards& rewards) {
            auto* panel = self.get();
            if (!panel)
                return;
            if (panel->_loadingViewHandler)
                panel->_loadingViewHandler->Hide();
            std::vector<Chest::ChestDropBundle> dropped;
            // The amounts are a parallel list that may be shorter than the items: with three items
            // and two amounts, the third gets a default DropAmountData instead of a read past the
            // end.
            for (std::size_t i = 0; i < rewards.chestDropItems.size(); ++i)
                dropped.push_back({rewards.chestDropItems[i], i < rewards.dropAmount.size()
                                                                  ? rewards.dropAmount[i]
                                                                  : PlayFab::DropAmountData{}});
            // Stays nullopt when the rewards carry no currencies, which differs from a list that
            // is present but empty.
            std::optional<std::vector<Chest::ItemBundle>> received;
            if (rewards.currencies) {
                received.emplace();
                for (const auto& [code, count] : *rewards.currencies) {
                    // Keeps its default value when no quantity is given for this code, so the
                    // currency is still listed.
                    PlayFab::DropAmountData range;
                    if (rewards.currenciesQuantity)
                        if (auto f = rewards.currenciesQuantity->find(code);
                            f != rewards.currenciesQuantity->end())
                            range = f->second;
                    received->push_back({code, range});
                }
            }
            panel->DisplayPurchaseConfirmation(
                panel->_storeId, panel->_itemId, panel->_itemClass, panel->_currency, panel->_cost,
                std::move(received), std::move(dropped), [self](const PlayFab::ChestDropItem& item) {
                    if (auto* p = self.get())
                        p->OnItemsClick(item);
                });
        },
        failed, failed);
}

void StoreSpecial::OnItemsClick(const PlayFab::ChestDropItem& item) {
    // Only an entry that refers to a drop table has weights to show; a click on another kind does
    // nothing.
    if (item.Type != PlayFab::ChestDropItemIdType::TableId)
        return;
    auto context = std::make_shared<DropTableWeightsContext>();
    context->item = item;
    SceneControl::Instance()->LoadPopupScene(SceneName::DROP_TABLE_WEIGHTS, context, nullptr);
}

void StoreSpecial::PurchaseItem(const std::string& storeId, const std::string& itemId,
                                const std::string& currencyID, int cost) {
    if (!_playFabInventory || !_playFabChest)
        return;
    StartRoutine(BuyThenOpen(storeId, itemId, currencyID, cost));
}

// The parameters are taken by value because the routine suspends at co_await, and references to
// the caller's strings could dangle by the time it resumes.
Engine::Routine StoreSpecial::BuyThenOpen(std::string storeId, std::string itemId, std::string currencyID,
                                          int cost) {
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
    // A chest bought before whose opening failed is opened, never bought again.
    if (!_boughtChest) {
        // Both callbacks feed one completion, so the routine resumes on either outcome and the
        // variant tells which: an int is the error code, the other alternative is the sale.
        Engine::Completion<std::variant<Platform::Backend::PurchaseItemResult, int>> purchased;
        _playFabInventory->PurchaseItem(storeId, itemId, currencyID, cost, purchased.Callback(),
                                        purchased.Callback());
        const auto& purchase = co_await purchased;
        if (const int* errorCode = std::get_if<int>(&purchase)) {
            ShowPurchaseErrorFeedback(*errorCode, currencyID);
            if (_loadingViewHandler)
                _loadingViewHandler->Hide();
            // The error may hide a sale that went through, so the server's holdings are fetched
            // before the panel reports again.
            ResyncWithServer();
            co_return;
        }
        const auto& bought = std::get<Platform::Backend::PurchaseItemResult>(purchase);
        if (bought.Items.empty()) {
            if (_loadingViewHandler)
                _loadingViewHandler->Hide();
            Message("feedback_error", "ERROR_COULDNT_CONNECT_TO_STORE");
            co_return;
        }
        // The server has taken the price and holds the chest, whatever the opening does next.
        _playerInfo->SubtractCurrency(currencyID, cost, false);
        // The chest joins the local inventory and its instance id is kept before the opening
        // starts, so a failure from here on still knows which chest to open.
        _playFabInventory->AddOrUpdateItem(PlayFab::ToItemInstance(bought.Items.front()));
        _boughtChest = bought.Items.front().ItemInstanceId;
    }

    // Reached both after a fresh purchase and on a retry, which skips the whole block above and so
    // subtracts no price again.
    Engine::Completion<Nimbrel::PlayFab::UnlockChestAnswer> unlocked;
    _playFabChest->UnlockChestUsingMultiplier(*_boughtChest, unlocked.Callback(), unlocked.Callback(),
                                              unlocked.Callback(), false);
    const auto& opening = co_await unlocked;
    if (_loadingViewHandler)
        _loadingViewHandler->Hide();
    // The three callbacks share one variant as well; whatever is not an UnlockChestResult counts
    // as a failed opening.
    const auto* result = std::get_if<PlayFab::UnlockChestResult>(&opening);
    if (!result) {
        // An opening that failed either way is said: the price is gone and the player must know why.
        Message("feedback_error", "ERROR_COULDNT_CONNECT_TO_STORE");
        // The counters show the price as spent: the server took it.
        OnItemPurchased.Emit();
        // _boughtChest is still set here, so the next PurchaseItem goes straight to the opening
        // unless this resync finds the chest gone.
        ResyncWithServer();
        co_return;
    }
    // Cleared only after a successful opening; left set, it would make the next purchase try to
    // open a chest already used.
    _boughtChest.reset();
    auto context = std::make_shared<ChestContext>();
    context->unlockResult = result->UnlockResult;
    context->itemsModified = result->ItemsModified;
    // Captures nothing of the panel, so it can run after the panel is gone. The confirmation popup
    // stays loaded until the chest results close.
    context->onClose = [] {
        SceneControl::Instance()->UnloadPopupScene(SceneName::PURCHASE_CONFIRMATION);
        EventBroadcaster::Broadcast(
            "app_popup_close", {{"name", "chest_results"}, {"location", "store"}, {"dismissed", "TRUE"}});
    };
    EventBroadcaster::Broadcast("app_popup_view", {{"name", "chest_results"}, {"location", "store"}});
    SceneControl::Instance()->LoadPopupScene(SceneName::CHEST_UNLOCK, context, nullptr);
    OnItemPurchased.Emit();
}

void StoreSpecial::ResyncWithServer() {
    Engine::Ref<StoreSpecial> self(this);
    // The HasItem check belongs inside the callback: before the resync the local inventory still
    // lists the chest, whatever the server did with it.
    _playFabInventory->ResyncWithServer([self] {
        auto* panel = self.get();
        if (!panel)
            return;
        // A chest that the server opened although the answer was lost is not opened again.
        if (panel->_boughtChest && !panel->_playFabInventory->HasItem(*panel->_boughtChest))
            panel->_boughtChest.reset();
        panel->OnItemPurchased.Emit();
    });
}

} // namespace Nimbrel::Scene
