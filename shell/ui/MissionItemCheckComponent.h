#pragma once

#include "engine/Component.h"

#include <string>

namespace Nimbrel {

// A marker that shows a boolean setting once, when created: shown exactly when the key reads true,
// hidden when it reads false or was never written.
class MissionItemCheckComponent : public Engine::Component {
public:
    std::string key; // set on the template

protected:
    void Awake() override;
};

} // namespace Nimbrel
