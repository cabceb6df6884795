#pragma once

#include "engine/Component.h"

#include <vector>

namespace Engine {
class Slider;
class Text;
} // namespace Engine

// The debug panel's time-scale slider over a fixed table; the index is remembered under "DebugTimeScale".
class DebugModeTimeScaleHandler : public Engine::Component {
public:
    Engine::Slider* _slider = nullptr;
    Engine::Text* _label = nullptr;
    std::vector<float> _scalesAvailable{0, 0.1f, 0.5f, 1, 2, 4};

    void OnValueChanged();

protected:
    void Start() override;

private:
    void Apply(int index);
};
