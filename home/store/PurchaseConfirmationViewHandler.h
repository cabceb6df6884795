/*
 * Declares the component that PurchaseConfirmation fills once, when its context arrives, with
 * everything the popup displays.
 */
#pragma once

#include "engine/Component.h"
#include "home/items/ItemBundle.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Text;
} // namespace Engine
namespace Nimbrel {
struct ItemDescriptors;
}
namespace Nimbrel::Store::View {

class ItemQuantityListView;

// The confirmation's sentence, price and list of what the purchase gives.
class PurchaseConfirmationViewHandler : public Engine::Component {
public:
    // Set on the template.
    const ItemDescriptors* _itemDescriptors = nullptr;
    // Populate switches on at most one of these three, chosen by the item class "gold", "gem" or
    // "chest".
    Engine::GameObject* _goldIcon = nullptr;
    Engine::GameObject* _gemIcon = nullptr;
    Engine::GameObject* _chestIcon = nullptr;
    Engine::Text* _titleSentence = nullptr;
    Engine::Text* _purchaseDescription = nullptr;
    Engine::Text* _cost = nullptr;
    // Optional: Awake does not require it, and Populate skips the currency icon when it is null.
    Engine::Image* _currencyType = nullptr;
    ItemQuantityListView* _itemQuantityListView = nullptr;

    // An empty optional counts as an empty list. The callback is passed on to the list view, and
    // dropped if there is none.
    void Populate(const std::string& itemId, const std::string& itemClass, const std::string& currencyId,
                  int cost, const std::optional<std::vector<Chest::ItemBundle>>& itemsReceived,
                  const std::optional<std::vector<Chest::ChestDropBundle>>& droppedItems,
                  std::function<void(const PlayFab::ChestDropItem&)> onItemClicked);

protected:
    void Awake() override;
};

} // namespace Nimbrel::Store::View
