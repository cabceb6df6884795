/*
 * Fills the purchase popup: a translated sentence with the item's name, the price with its
 * currency icon, the picture for the item class and the list of contents. The small helpers turn
 * ids into texts and sprites and fall back quietly when a term or descriptor is missing, so
 * Populate needs no error path.
 */
#include "home/store/PurchaseConfirmationViewHandler.h"

#include "data/Descriptors.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "home/items/ItemPurchaseIconView.h"
#include "home/items/ItemQuantityListView.h"

namespace Nimbrel::Store::View {

namespace {

// A term with no translation is returned itself, so the player sees the key instead of a blank.
std::string Translate(const std::string& term) {
    return Engine::Runtime::Current().localization().TryGetTranslation(term).value_or(term);
}

// Gives an empty string when there are no descriptors or none for this key.
std::string Icon(const ItemDescriptors* descriptors, const std::string& key) {
    if (!descriptors)
        return {};
    auto found = descriptors->map.find(key);
    return found == descriptors->map.end() ? std::string() : found->second.icon;
}

// The sentence's one placeholder gets the item's name; a translation without it is shown as is.
std::string Sentence(const std::string& format, const std::string& name) {
    // Works on a copy and replaces the first "{0}" only, 3 being its length: "Buy {0}?" with "Big
    // Chest" becomes "Buy Big Chest?".
    std::string out = format;
    if (auto at = out.find("{0}"); at != std::string::npos)
        out.replace(at, 3, name);
    return out;
}

} // namespace

void PurchaseConfirmationViewHandler::Awake() {
    Engine::RequireReference(*this, _titleSentence, "_titleSentence");
    Engine::RequireReference(*this, _cost, "_cost");
    Engine::RequireReference(*this, _itemQuantityListView, "_itemQuantityListView");
}

void PurchaseConfirmationViewHandler::Populate(
    const std::string& itemId, const std::string& itemClass, const std::string& currencyId, int cost,
    const std::optional<std::vector<Chest::ItemBundle>>& itemsReceived,
    const std::optional<std::vector<Chest::ChestDropBundle>>& droppedItems,
    std::function<void(const PlayFab::ChestDropItem&)> onItemClicked) {
    // The item id doubles as the localization term of its name.
    const std::string sentence = Sentence(Translate("purchase-confirmation-sentence"), Translate(itemId));
    // An unknown class selects no icon, and the rest of the popup is still filled.
    Engine::GameObject* icon = itemClass == "gold"    ? _goldIcon
                               : itemClass == "gem"   ? _gemIcon
                               : itemClass == "chest" ? _chestIcon
                                                      : nullptr;
    // Absent lists become empty ones, so the list view is populated either way. The callback can
    // be moved because this is its last use.
    if (_itemQuantityListView)
        _itemQuantityListView->Populate(itemsReceived.value_or(std::vector<Chest::ItemBundle>{}),
                                        droppedItems.value_or(std::vector<Chest::ChestDropBundle>{}),
                                        std::move(onItemClicked));
    if (icon) {
        // Only the chosen icon is touched; the other two keep whatever active state the template
        // gave them.
        icon->SetActive(true);
        if (auto* view = icon->GetComponent<ItemPurchaseIconView>())
            view->Populate(Icon(_itemDescriptors, itemId));
    }
    if (_titleSentence)
        _titleSentence->text = sentence;
    if (_cost)
        _cost->text = std::to_string(cost);
    if (_currencyType)
        _currencyType->sprite = Icon(_itemDescriptors, currencyId);
}

} // namespace Nimbrel::Store::View
