#pragma once

#include "engine/Component.h"

#include <functional>

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

// The settings panel's entrance and exit: the backdrop fades, the panel slides in from the right.
class SettingsView : public Engine::Component {
public:
    Engine::RectTransform* container = nullptr;
    Engine::Image* background = nullptr;

    void Show();
    void Hide(std::function<void()> onComplete);

protected:
    void Awake() override;

private:
    float _backgroundAlpha = 1;
};
