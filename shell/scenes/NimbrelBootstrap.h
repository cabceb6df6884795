#pragma once

#include "engine/Component.h"

namespace Nimbrel {

// Applies the device settings once, when the root scene opens.
class NimbrelBootstrap : public Engine::Component {
public:
    static constexpr const char* GameLanguageKey = "game_language";

protected:
    void Awake() override;
};

} // namespace Nimbrel
