#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {
class GameObject;
class Image;
class Toggle;
} // namespace Engine

// An on-off switch with a sliding knob, a background colour and an on or off caption.
class AnimatedToggle : public Engine::Component {
public:
    Engine::Toggle* m_Toggle = nullptr;
    Engine::Image* m_Checkmark = nullptr;
    float m_AnimationTime = 0.2f;
    Engine::Vector2 m_OffPosition;
    Engine::Vector2 m_OnPosition;
    Engine::Color m_OffColor = Engine::Color::White();
    Engine::Color m_OnColor = Engine::Color::White();
    Engine::GameObject* m_OnText = nullptr;
    Engine::GameObject* m_OffText = nullptr;
    Engine::Image* m_backgroundImage = nullptr;

    void ToggleValueChanged(Engine::Toggle* toggle);

protected:
    void Start() override;
};
