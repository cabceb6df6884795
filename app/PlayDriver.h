#pragma once

#include "app/PlayStrategy.h"

#include <memory>
#include <vector>

namespace Nimbrel::App {

// Plays the game as a player would: once a frame it looks at the screen and makes at most one
// input, through the strategies in the order they were added. It waits a little after each input
// so screens can answer, as hands would.
//
// Strategies, each its own PlayStrategy: the message box, the tutorial missions' helpers, the fleet
// lobby (randomize, ready) and the battle (fire at rival hexes, skills). A screen that gets built later
// brings its own.
class PlayDriver {
public:
    static constexpr double PauseAfterInput = 0.3; // engine seconds

    explicit PlayDriver(PlayInput::Report report);
    void AddStrategy(std::unique_ptr<PlayStrategy> strategy);
    // now: the engine's unscaled seconds.
    void Frame(double now);
    // Whether the next move waits on time: a gesture under way, the pause after an input or a
    // strategy's own pause (PlayInput::WaitOnTime) in the last Frame.
    bool IsWaitingOnTime(double now) const { return now < _nextInputAt || _input.waitingOnTime(); }
    int inputs() const { return _inputs; }

private:
    PlayInput _input;
    std::vector<std::unique_ptr<PlayStrategy>> _strategies;
    double _nextInputAt = 0;
    int _inputs = 0;
};

} // namespace Nimbrel::App
