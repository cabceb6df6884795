#pragma once

#include "engine/Routine.h"
#include "home/store/StoreBase.h"

#include <optional>
#include <string>

namespace Engine {
class GameObject;
class Image;
class Text;
} // namespace Engine
class PlayerInfo;
namespace Nimbrel {
struct ItemDescriptors;
namespace PlayFab {
class PlayFabChest;
class PlayFabInventory;
} // namespace PlayFab
} // namespace Nimbrel

namespace Nimbrel::Scene {

// The special chest offer: bought with a virtual currency and opened at once.
class StoreSpecial : public Nimbrel::Store::StoreBase {
public:
    // Set on the template.
    const ItemDescriptors* _itemDescriptors = nullptr;
    Engine::Text* _price = nullptr;
    Engine::GameObject* _bonusContainer = nullptr;
    Engine::Text* _bonusLabel = nullptr;
    Engine::Image* _currencyIcon = nullptr;
    Engine::Image* _icon = nullptr;
    PlayerInfo* _playerInfo = nullptr;

    void Populate(const PlayFab::Store& store) override;
    void PurchaseItem(const std::string& storeId, const std::string& itemId, const std::string& currencyID,
                      int cost) override;
    void ItemClicked();
    void OnItemsClick(const PlayFab::ChestDropItem& item);
    // The discount in whole percent, rounded up: 60 against 100 is 40, 2 against 3 is 34.
    static int DiscountPercent(std::int64_t cost, std::int64_t regular);

    // A chest bought whose opening has not succeeded yet: a retry opens it, never buys again.
    const std::optional<std::string>& boughtChest() const { return _boughtChest; }

protected:
    void Awake() override;

private:
    // Buys the offer's chest (unless one bought is still unopened), then opens it into CHEST_UNLOCK.
    Engine::Routine BuyThenOpen(std::string storeId, std::string itemId, std::string currencyID, int cost);
    // Takes the server's holdings after a failed purchase or opening and shows them.
    void ResyncWithServer();

    std::string _storeId;
    std::string _itemId;
    std::string _itemClass;
    std::string _currency;
    int _cost = 0;
    std::optional<std::string> _boughtChest;
    PlayFab::PlayFabInventory* _playFabInventory = nullptr;
    PlayFab::PlayFabChest* _playFabChest = nullptr;
};

} // namespace Nimbrel::Scene
