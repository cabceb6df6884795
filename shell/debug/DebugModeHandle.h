#pragma once

#include "engine/Component.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
} // namespace Engine

// Slides the debug panel in from the right edge and out again. While it is open every new tween
// ignores the time scale, so the panel works even with game time stopped.
class DebugModeHandle : public Engine::Component {
public:
    Engine::GameObject* _openHandle = nullptr; // set on the template
    Engine::Button* _openButton = nullptr;
    Engine::Button* _closeButton = nullptr;

    void OnOpenClicked();
    void OnCloseClicked();
    // Puts the panel off screen at once.
    void Close();
    void ShowOpenHandle(bool show);

protected:
    void Awake() override;
    void Start() override;

private:
    void TweenAnchors(float minX, float maxX, bool restoreTimeScale);

    Engine::RectTransform* _containerTransform = nullptr;
};
