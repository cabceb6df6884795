/*
 * Fills the slot tiles and the deck totals when the scene receives its context, and opens the
 * details scene for a chosen slot. The deck is read afresh on that call, and the slot index
 * travels on in a HangarDetailsContext.
 */
#include "hangar/slot/Hangar.h"

#include "data/UserDeck.h"
#include "engine/RequiredReference.h"
#include "engine/Text.h"
#include "hangar/slot/HangarDetailsContext.h"
#include "hangar/slot/HangarSlotView.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/FullscreenVFXType.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"

namespace Nimbrel::Hangar {

void Hangar::Awake() {
    Engine::RequireReference(*this, _userDeck, "_userDeck");
    Engine::RequireReference(*this, _totalSpeedLabel, "_totalSpeedLabel");
    Engine::RequireReference(*this, _totalTilesLabel, "_totalTilesLabel");
    EventBroadcaster::Broadcast("app_menu_open", {{"name", "hangar"}, {"location", "lobby"}});
}

void Hangar::OnDestroy() {
    EventBroadcaster::Broadcast("app_menu_close", {{"name", "hangar"}, {"location", "lobby"}});
}

void Hangar::OnSceneContext(std::shared_ptr<Talvex::SceneManagement::SceneContext>) {
    const auto& nimbrels = _userDeck->metaNimbrelInstances;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const int index = static_cast<int>(i);
        // A tile's number is matched with the hull's EquippedSlot and not with the deck position,
        // as the deck's order need not follow the slots.
        const DataModels::MetaNimbrelInstance* shown = nullptr;
        for (const auto& n : nimbrels)
            if (n.HullInstance.EquippedSlot == index) {
                shown = &n;
                break;
            }
        auto select = [this](int slot) { OnSlotSelected(slot); };
        // A nimbrel in the slot wins over the unlocked count. After that, indexes below
        // unlockedSlots are empty and the rest are locked. A locked tile gets no select handler;
        // index 3 names the arena of slot 4 and any other locked index that of slot 5.
        if (shown)
            _slots[i]->PopulateNimbrel(index, select, *shown);
        else if (index < _userDeck->unlockedSlots)
            _slots[i]->SetEmpty(index, select);
        else
            _slots[i]->SetLocked(index == 3 ? _userDeck->arenaForSlot4 : _userDeck->arenaForSlot5);
    }
    CalculateSpeedAndTiles(nimbrels);
}

void Hangar::CalculateSpeedAndTiles(const std::vector<DataModels::MetaNimbrelInstance>& nimbrels) {
    // The board's own tiles count before any nimbrel's.
    int speed = 0;
    // Two nimbrels with 4 and 6 tiles make 37 + 4 + 6 = 47, and an empty deck shows 37.
    int tiles = 37;
    for (const auto& n : nimbrels) {
        speed += n.GetNimbTotalStats(DataModels::NimbrelStatType::SPEED);
        tiles += n.GetNimbTotalStats(DataModels::NimbrelStatType::TILES);
    }
    _totalSpeedLabel->text = std::to_string(speed);
    _totalTilesLabel->text = std::to_string(tiles);
}

void Hangar::OnSlotSelected(int slotIndex) {
    auto details = std::make_shared<HangarDetailsContext>();
    details->slotIndex = slotIndex;
    // Without a scene control the tap does nothing.
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadMainScene(SceneManagement::SceneName::HANGAR_DETAILS, details,
                               FullscreenVFXType::WIPE_IN, FullscreenVFXType::WIPE_OUT, false);
}

} // namespace Nimbrel::Hangar
