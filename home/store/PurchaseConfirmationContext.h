#pragma once

#include "home/items/ItemBundle.h"
#include "shell/scenes/SceneContext.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Nimbrel::Scene {

// What the store asks the player to confirm, and what to do on confirm.
class PurchaseConfirmationContext : public Talvex::SceneManagement::SceneContext {
public:
    std::function<void()> confirmPurchase;
    std::string itemID;
    std::string itemClass; // "gold", "gem" or "chest"
    std::string currencyID;
    int cost = 0;
    std::optional<std::vector<Chest::ItemBundle>> itemsReceived;
    std::optional<std::vector<Chest::ChestDropBundle>> droppedItems;
    std::function<void(const PlayFab::ChestDropItem&)> onItemClicked;
};

} // namespace Nimbrel::Scene
