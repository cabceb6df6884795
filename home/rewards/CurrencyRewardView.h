#pragma once

#include "home/rewards/RewardView.h"

namespace Engine {
class Image;
class LocalizedText;
class Text;
} // namespace Engine
namespace Nimbrel {
struct ItemDescriptors;
}

namespace Nimbrel::Common {

// Gold or gems: the currency's icon, its name and "+delta".
class CurrencyRewardView final : public RewardView {
public:
    // Set on the template; the name and the amount are optional.
    Engine::Image* _icon = nullptr;
    Engine::LocalizedText* _name = nullptr;
    Engine::Text* _amount = nullptr;
    const ItemDescriptors* _itemDescriptors = nullptr;

    void Populate(const Reward& reward) override;
    void HideLabel() override;
};

} // namespace Nimbrel::Common
