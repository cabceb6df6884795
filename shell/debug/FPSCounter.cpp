/*
 * Update gathers samples each frame and shows the latest text, while the Refresh routine, started
 * on enable, averages them and starts a new interval.
 */
#include "shell/debug/FPSCounter.h"

#include "engine/Runtime.h"
#include "engine/Text.h"

#include <algorithm>
#include <cstdio>

void FPSCounter::OnEnable() {
    StartRoutine(Refresh());
}

void FPSCounter::Update() {
    // The real frame rate; the unscaled frame time gives it without dividing 0 by 0 at time scale 0.
    float frameTime = Engine::Runtime::Current().time().unscaledDeltaTime;
    // Rates are averaged, not times: frames of 1/60 s and 1/30 s give (60 + 30) / 2 = 45.
    if (frameTime > 0)
        _accum += 1.0f / frameTime;
    ++_frames;
    if (_countText)
        _countText->text = _sFPS;
}

Engine::Routine FPSCounter::Refresh() {
    for (;;) {
        // With no frames gathered, the earlier text stays and nothing is divided by 0.
        if (_frames > 0) {
            _fps = _accum / static_cast<float>(_frames);
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(_nbDecimal, 0, 10),
                          static_cast<double>(_fps));
            _sFPS = buffer;
        }
        _accum = 0;
        _frames = 0;
        co_await Engine::WaitSeconds(_frequency);
    }
}
