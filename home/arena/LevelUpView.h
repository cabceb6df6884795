#pragma once

#include "backend/LevelRecords.h"
#include "engine/Component.h"

#include <functional>

struct ChestItemTemplateDescriptor;
namespace Engine {
class GameObject;
}
namespace Nimbrel::PlayFab {
class PlayFabInventory;
}

namespace Nimbrel {

// The level-up panel: the new level's reward as a tile, and an OK button the level-up sequence
// waits for.
class LevelUpView : public Engine::Component {
public:
    // Set on the template.
    Engine::GameObject* _itemsContainer = nullptr;
    const ChestItemTemplateDescriptor* _chestItemDescriptor = nullptr;

    // Shows the panel with the reward; confirm runs when the player presses OK.
    void Populate(int level, const PlayFab::LevelUpRewardResult& reward, std::function<void()> confirm);
    // Bound to the panel's OK button.
    void OnOkButtonClick();

protected:
    void OnEnable() override;

private:
    std::function<void()> _onConfirmClick;
    PlayFab::PlayFabInventory* _playFabInventory = nullptr;
};

} // namespace Nimbrel
