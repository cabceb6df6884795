#pragma once

#include "data/BackendItems.h"
#include "data/DescriptorTypes.h"
#include "engine/Component.h"
#include "home/chests/ChestImageType.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Image;
class LocalizedText;
} // namespace Engine
namespace Nimbrel {
struct ChestArenaDescriptors;
}

namespace Nimbrel::Chest {

// One chest slot: the chest's picture and its arena's name; a tap raises OnChestSelected.
class ChestView : public Engine::Component {
public:
    // Set on the template; the arena label is optional.
    Engine::LocalizedText* _arenaText = nullptr;
    Engine::Image* _chestImage = nullptr;
    const ChestArenaDescriptors* _chestArenaDescriptor = nullptr;
    ChestImageType _chestImageType = ChestImageType::Small;

    // The rack is its one listener.
    std::function<void(const ItemInstance&)> OnChestSelected;

    void SetChestItem(const std::optional<ItemInstance>& chestItem, ChestType type,
                      const std::string& arenaId);
    void SetChestItem(ChestType type, const std::string& arenaId);
    // Bound to the slot's button.
    void OnSelected();

    const std::optional<ItemInstance>& item() const { return _item; }

protected:
    void Awake() override;

private:
    std::optional<ItemInstance> _item;
};

} // namespace Nimbrel::Chest
