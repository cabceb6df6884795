#pragma once

#include "engine/Component.h"

#include <functional>

namespace Engine {
class RectTransform;
}

namespace Nimbrel::Scene {

// The intro's loading bar: it slides in, fills and slides out; its shine sweeps while it lives.
class LoadingBar : public Engine::Component {
public:
    Engine::RectTransform* _rect = nullptr;       // the bar's frame
    Engine::RectTransform* _fill = nullptr;       // its minimum anchor is the progress
    Engine::RectTransform* _brightness = nullptr; // the shine

    void Show(std::function<void()> onComplete);
    void Hide(std::function<void()> onComplete);
    void SetProgress(float progress, float time, std::function<void()> onCompleteTween);

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace Nimbrel::Scene
