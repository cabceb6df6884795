#pragma once

#include "engine/Component.h"

#include <string>

namespace Engine {
class Image;
}

namespace Nimbrel::Hangar {

// The balloon's skill icon in the item popup's stats block.
class SkillSlotView : public Engine::Component {
public:
    Engine::Image* _icon = nullptr;
    void Populate(const std::string& sprite);
};

} // namespace Nimbrel::Hangar
