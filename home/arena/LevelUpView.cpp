/*
 * Shows the level-up panel and hands control back when the player presses OK. Populate stores the
 * callback and builds a tile for a reward item, a currency or both; OnOkButtonClick hides the
 * panel and then runs that callback.
 */
#include "home/arena/LevelUpView.h"

#include "backend/PlayFabInventory.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "home/chests/ChestItem.h"
#include "home/chests/ChestItemTemplateDescriptor.h"

namespace Nimbrel {

namespace {
// Classes and currency ids without an entry of their own fall back to the default tile.
std::string TemplateFor(const ChestItemTemplateDescriptor& descriptor, const std::string& key) {
    auto it = descriptor.map.find(key);
    return it == descriptor.map.end() ? descriptor.chestItemDefault : it->second;
}
} // namespace

void LevelUpView::OnEnable() {
    if (auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab"))
        _playFabInventory = playFab->GetComponent<PlayFab::PlayFabInventory>();
}

void LevelUpView::Populate(int /*level*/, const PlayFab::LevelUpRewardResult& reward,
                           std::function<void()> confirm) {
    // Activated first, since OnEnable looks up the inventory that the item tile needs.
    gameObject().SetActive(true);
    _onConfirmClick = std::move(confirm);
    // Without these the panel still opens, with no tiles, and OK still confirms.
    if (!_chestItemDescriptor || !_itemsContainer)
        return;
    auto& runtime = Engine::Runtime::Current();
    if (reward.reward) {
        const auto item = *reward.reward;
        auto* tile = runtime.Instantiate(TemplateFor(*_chestItemDescriptor, item.ItemClass), _itemsContainer);
        Engine::Ref<::ChestItem> chestItem(tile ? tile->GetComponent<::ChestItem>() : nullptr);
        if (chestItem && _playFabInventory) {
            const int amount = reward.amount;
            // The answer may come after the tile is gone, so the callback holds a Ref and tests
            // it.
            _playFabInventory->GetItemById(
                item.ItemId,
                [chestItem, amount](const CatalogItem& catalog) {
                    if (auto* filled = chestItem.get())
                        filled->Populate(catalog.ItemId, amount, catalog.ItemClass);
                },
                nullptr);
        }
    }
    if (reward.currency) {
        auto* tile =
            runtime.Instantiate(TemplateFor(*_chestItemDescriptor, reward.currency->id), _itemsContainer);
        if (auto* chestItem = tile ? tile->GetComponent<::ChestItem>() : nullptr)
            chestItem->Populate(reward.currency->id, reward.amount, std::nullopt);
    }
}

void LevelUpView::OnOkButtonClick() {
    gameObject().SetActive(false);
    // Runs a copy, so the callback may call Populate and replace the stored one.
    if (auto confirm = _onConfirmClick)
        confirm();
}

} // namespace Nimbrel
