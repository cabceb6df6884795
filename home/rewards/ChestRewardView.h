#pragma once

#include "data/DescriptorTypes.h"
#include "home/rewards/ItemImageType.h"
#include "home/rewards/RewardView.h"

namespace Engine {
class Image;
class LocalizedText;
class Text;
} // namespace Engine
namespace Nimbrel {
struct ChestArenaDescriptors;
}

namespace Nimbrel::Common {

// A chest won: its picture by chest type and its arena's name.
class ChestRewardView final : public RewardView {
public:
    // Set on the template; the arena and the amount are optional.
    ItemImageType _imageType = ItemImageType::SMALL;
    Engine::Image* _icon = nullptr;
    Engine::LocalizedText* _arena = nullptr;
    Engine::Text* _amount = nullptr;
    const ChestArenaDescriptors* _chestArenaDescriptor = nullptr;

    void Populate(const Reward& reward) override;
    void HideLabel() override;
    void UpdateIconImage();
    void ChangeImageType(ItemImageType imageType);

    Chest::ChestType chestType() const { return _chestType; }

private:
    Chest::ChestType _chestType = Chest::ChestType::common;
};

} // namespace Nimbrel::Common
