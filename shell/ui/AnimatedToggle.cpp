/*
 * Animates a switch when its toggle changes: the knob slides and the background changes colour
 * together, and the caption swaps once the colour tween completes. Start only registers the
 * listener, so all parts keep their template look until the first change.
 */
#include "shell/ui/AnimatedToggle.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/Toggle.h"

void AnimatedToggle::Start() {
    if (m_Toggle)
        m_Toggle->onValueChanged.AddListener([this](bool) { ToggleValueChanged(m_Toggle); }, this);
}

void AnimatedToggle::ToggleValueChanged(Engine::Toggle* toggle) {
    if (!toggle)
        return;
    bool on = toggle->isOn();
    auto& tweens = Engine::Runtime::Current().tweens();
    if (auto* knob = m_Checkmark) {
        Engine::GameObject* object = &knob->gameObject();
        Engine::Vector2 to = on ? m_OnPosition : m_OffPosition;
        tweens
            .To<Engine::Vector2>(
                [object] { return object->transform.localPosition->xy(); },
                [object](Engine::Vector2 v) {
                    // Only x and y slide; z is read back to keep the knob's depth.
                    object->transform.localPosition = {v.x, v.y, object->transform.localPosition->z};
                },
                to, m_AnimationTime)
            .SetTarget(knob);
    }
    // Holds the state by value, so the caption matches the change that started this animation.
    auto showCaption = [this, on] {
        if (m_OnText)
            m_OnText->SetActive(on);
        if (m_OffText)
            m_OffText->SetActive(!on);
    };
    auto* background = m_backgroundImage;
    if (!background) {
        // With no background there is no colour tween to wait for, so the caption changes at once.
        showCaption();
        return;
    }
    tweens
        .To<Engine::Color>([background] { return background->color; },
                           [background](Engine::Color c) { background->color = c; },
                           on ? m_OnColor : m_OffColor, m_AnimationTime)
        .SetTarget(background)
        .OnComplete(showCaption);
}
