/*
 * Gives each frame to a gesture step, to the pause, or to the first strategy that acts.
 */
#include "app/PlayDriver.h"

namespace Nimbrel::App {

PlayDriver::PlayDriver(PlayInput::Report report) : _input(std::move(report)) {}

void PlayDriver::AddStrategy(std::unique_ptr<PlayStrategy> strategy) {
    _strategies.push_back(std::move(strategy));
}

void PlayDriver::Frame(double now) {
    // Cleared first, so IsWaitingOnTime reflects this frame alone.
    _input.ClearWaitOnTime();
    // Each step renews the pause, which thus runs from the gesture's end.
    if (_input.Advance()) {
        _nextInputAt = now + PauseAfterInput;
        return;
    }
    if (now < _nextInputAt)
        return;
    for (auto& strategy : _strategies) {
        _input.Reset();
        bool acted = strategy->Step(now, _input);
        if (acted || _input.acted()) {
            ++_inputs;
            _nextInputAt = now + PauseAfterInput;
            return;
        }
    }
}

} // namespace Nimbrel::App
