#pragma once

#include "app/PlayStrategy.h"
#include "engine/Signal.h"

#include <vector>

namespace Nimbrel::App {

// The battle: on the local player's turn, once the turn banner is gone and the answer to the last move
// has come, uses the first enabled skill (then confirms it) or taps a closed rival hex that is on the
// screen, next to a hit when there is one; drags the rival board when no closed hex is in view.
class BattleStrategy : public PlayStrategy {
public:
    BattleStrategy();
    const char* name() const override { return "battle"; }
    bool Step(double now, PlayInput& input) override;

private:
    std::vector<Engine::Connection> _connections;
    int _answers = 0;         // turns and refused moves seen
    int _actedAt = -1;        // _answers when the last move was made
    bool _confirming = false; // a skill was tapped; its confirmation comes next
};

} // namespace Nimbrel::App
