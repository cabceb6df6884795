/*
 * Counts a turn down on game time and shows the numbers on one label. Set starts the clock, and
 * Update derives the count from the elapsed time instead of adding up frames, so uneven frames
 * cause no drift. Show and Hide scale the label, and Pulse animates the last ten values, 9 to 0.
 * All of these animations belong to the label or its text, so a new one kills the one it replaces.
 */
#include "battle/hud/Timer.h"

#include "engine/GameObject.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

#include <cmath>
#include <string>

namespace Nimbrel::Scene {

namespace {
constexpr float kScaleSeconds = 0.3f;
constexpr float kPulseSeconds = 0.5f;
constexpr int kPulseFrom = 9; // the last seconds draw the eye
constexpr int kSecondsWrap = 60;
} // namespace

void Timer::Awake() {
    if (!Engine::RequireReference(*this, m_textCountdown, "m_textCountdown"))
        return;
    // Read before any pulse turns the text red, because this is the colour Pulse fades back to.
    _restColor = m_textCountdown->color;
    m_textCountdown->text = std::string();
    m_textCountdown->gameObject().transform.localScale = Engine::Vector3::Zero();
}

void Timer::Set(int totalTime) {
    _startTime = Engine::Runtime::Current().time().time;
    totalSeconds = totalTime;
    currentCountdown = totalTime;
    _enabled = true;
}

void Timer::ScaleLabel(float to) {
    if (!m_textCountdown)
        return;
    Engine::GameObject* label = &m_textCountdown->gameObject();
    auto& tweens = Engine::Runtime::Current().tweens();
    tweens.Kill(label);
    // Starting from the current scale lets a Show that interrupts a Hide grow on from where the
    // shrink stopped.
    tweens
        .To<Engine::Vector3>([label] { return label->transform.localScale; },
                             [label](Engine::Vector3 s) { label->transform.localScale = s; },
                             Engine::Vector3{to, to, to}, kScaleSeconds)
        .SetTarget(label);
}

void Timer::Show() {
    ScaleLabel(1);
}

void Timer::Hide() {
    // With counting off, Update starts no further pulse, which would kill the shrink and leave the
    // label at full size.
    _enabled = false;
    ScaleLabel(0);
}

void Timer::Disable() {
    _enabled = false;
}

void Timer::Pulse() {
    // Update has checked the label before it calls this, so the pointer is used unchecked.
    Engine::Text* text = m_textCountdown;
    Engine::GameObject* label = &text->gameObject();
    auto& tweens = Engine::Runtime::Current().tweens();
    tweens.Kill(label);
    tweens.Kill(text);
    tweens
        .FromTo<Engine::Vector3>(
            {2, 2, 2}, [label](Engine::Vector3 s) { label->transform.localScale = s; },
            Engine::Vector3::One(), kPulseSeconds)
        .SetTarget(label);
    tweens
        .FromTo<Engine::Color>(
            Engine::Color{1, 0, 0, 1}, [text](Engine::Color c) { text->color = c; }, _restColor,
            kPulseSeconds)
        .SetTarget(text);
}

void Timer::Update() {
    if (!_enabled)
        return;
    // Counted within the minute, so a countdown still running after 60 s starts over from its total.
    const int elapsed =
        static_cast<int>(std::floor(Engine::Runtime::Current().time().time - _startTime + 1e-6));
    seconds = elapsed % kSecondsWrap;
    const int next = totalSeconds - seconds;
    if (m_textCountdown && currentCountdown >= 0 && currentCountdown != next) {
        m_textCountdown->text = std::to_string(currentCountdown);
        if (currentCountdown <= kPulseFrom)
            Pulse();
    }
    currentCountdown = next;
}

} // namespace Nimbrel::Scene
