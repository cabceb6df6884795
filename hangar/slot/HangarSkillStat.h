#pragma once

#include "engine/Component.h"

namespace Engine {
class Text;
}

namespace Nimbrel::Hangar {

// One number of a nimbrel's skill stats.
class HangarSkillStat : public Engine::Component {
public:
    Engine::Text* _label = nullptr;
    void SetValue(int value);
};

} // namespace Nimbrel::Hangar
