#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {
class Text;
}

namespace Nimbrel::Scene {

// The turn countdown. The label changes once a second and shows the value of the second before, so
// after Set(28) it reads 28 at 1 s and 0 at 29 s, then stops; a negative start never shows. The
// seconds count within the minute: a countdown still running after 60 s starts over from its total.
class Timer : public Engine::Component {
public:
    int seconds = 0; // whole seconds of game time since Set, modulo 60
    int totalSeconds = 0;
    int currentCountdown = 0;
    double _startTime = 0; // game time of Set
    bool _enabled = false;
    Engine::Text* m_textCountdown = nullptr;

    void Set(int totalTime);
    void Show();
    void Hide();
    // Stops counting; the last number stays on screen.
    void Disable();

protected:
    void Awake() override;
    void Update() override;

private:
    void ScaleLabel(float to);
    void Pulse();

    Engine::Color _restColor = Engine::Color::White();
};

} // namespace Nimbrel::Scene
