/*
 * Declares a counter whose _accum and _frames cover the current interval only, while _fps and
 * _sFPS hold the result of the last one.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>

namespace Engine {
class Text;
}

// Shows the frame rate, refreshed every _frequency seconds of game time.
class FPSCounter : public Engine::Component {
public:
    Engine::Text* _countText = nullptr;
    float _frequency = 0.1f;
    // Digits after the decimal point, limited to 0 through 10 when formatted.
    int _nbDecimal = 1;

    float fps() const { return _fps; }
    const std::string& text() const { return _sFPS; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    Engine::Routine Refresh();

    float _fps = 0;
    float _accum = 0;
    int _frames = 0;
    std::string _sFPS;
};
