#pragma once

#include "backend/ChestRecords.h"
#include "data/DescriptorTypes.h"
#include "engine/Component.h"
#include "home/items/ItemBundle.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class LocalizationParams;
class LocalizedText;
} // namespace Engine
namespace Nimbrel::Chest {
class ChestView;
}
namespace Nimbrel::Store::View {
class ItemQuantityListView;
}

namespace Nimbrel::Chest::View {

// The chest details popup's look: the chest, what it can give, and either its buttons or the
// rewarded-video panel with the time to the next key.
class ChestDetailsViewHandler : public Engine::Component {
public:
    // Set on the template.
    Engine::GameObject* RewardView = nullptr;
    Engine::GameObject* ChestButtons = nullptr;
    Store::View::ItemQuantityListView* _itemQuantityListView = nullptr;
    Engine::LocalizedText* _titleLabel = nullptr;
    ChestView* _chestView = nullptr;
    Engine::LocalizationParams* _keyLabelParams = nullptr;
    Engine::LocalizationParams* _rewardedTimeLabelParams = nullptr;

    void PopulateChestInfo(ChestType chestType, const std::string& arenaId,
                           const std::vector<ItemBundle>& itemsReceived,
                           const std::vector<ChestDropBundle>& droppedItems,
                           std::function<void(const PlayFab::ChestDropItem&)> onItemClicked);
    void ShowRewardedView(std::chrono::milliseconds nextKey, float rewardedTime);
    void HideRewardedView();

    // "26h05m", "12m", "01m": whole days count as hours, and less than a minute shows one.
    static std::string NextKeyText(std::chrono::milliseconds nextKey);

protected:
    void Awake() override;
};

} // namespace Nimbrel::Chest::View
