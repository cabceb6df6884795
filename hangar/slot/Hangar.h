#pragma once

#include "data/MetaNimbrelInstance.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneContext.h"

#include <memory>
#include <vector>

namespace Engine {
class Text;
}

namespace Nimbrel {
struct UserDeck;
}

namespace Nimbrel::Hangar {

class HangarSlotView;

// HANGAR in the slot hangar: a tile per deck slot and the deck's speed and tile totals; a usable
// tile opens the editor of its slot.
class Hangar : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    const UserDeck* _userDeck = nullptr;
    Engine::Text* _totalSpeedLabel = nullptr;
    Engine::Text* _totalTilesLabel = nullptr;
    std::vector<HangarSlotView*> _slots;

    void OnSceneContext(std::shared_ptr<Talvex::SceneManagement::SceneContext> context) override;
    void OnSlotSelected(int slotIndex);
    void CalculateSpeedAndTiles(const std::vector<DataModels::MetaNimbrelInstance>& nimbrels);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Nimbrel::Hangar
