#pragma once

#include "backend/ChestRecords.h"
#include "backend/KeyRecords.h"
#include "data/BackendItems.h"
#include "shell/scenes/SceneContext.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Nimbrel::Scene {

// What the chest details popup shows of one tapped chest, and the way back to the rack.
class ChestDetailsContext : public Talvex::SceneManagement::SceneContext {
public:
    ItemInstance itemInstance;
    std::function<void()> openChest;
    std::function<void(const PlayFab::UpdateKeysResponse&)> onRewarded;
    std::optional<std::map<std::string, int>> currencies;
    std::map<std::string, PlayFab::DropAmountData> currenciesQuantity;
    std::vector<PlayFab::ChestDropItem> chestDropItems;
    std::vector<PlayFab::DropAmountData> dropAmount;
    int keys = 0;
    std::chrono::milliseconds nextKey{0};
    float rewardedTime = 0;
};

} // namespace Nimbrel::Scene
