#pragma once

#include "engine/Component.h"

namespace Engine {
class LocalizedText;
}

namespace Nimbrel::Scene {

// The loading screen's tip line.
class LoadingTextRandomizer : public Engine::Component {
public:
    Engine::LocalizedText* tipText = nullptr;

protected:
    void Start() override;
};

} // namespace Nimbrel::Scene
