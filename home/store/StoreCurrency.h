#pragma once

#include "home/store/StoreBase.h"

namespace Engine {
class GameObject;
}
class PlayerInfo;
namespace Nimbrel {
namespace PlayFab {
class PlayFabInventory;
}
} // namespace Nimbrel

namespace Nimbrel::Scene {

// A row of currency packs, each bought with another currency.
class StoreCurrency : public Nimbrel::Store::StoreBase {
public:
    // Set on the template.
    Engine::GameObject* _container = nullptr;
    std::string _packTemplate;
    PlayerInfo* _playerInfo = nullptr;

    void Populate(const PlayFab::Store& store) override;
    void PurchaseItem(const std::string& storeId, const std::string& itemId, const std::string& currencyID,
                      int cost) override;

protected:
    void Awake() override;

private:
    PlayFab::PlayFabInventory* _playFabInventory = nullptr;
};

} // namespace Nimbrel::Scene
