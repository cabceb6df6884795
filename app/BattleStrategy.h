#pragma once

#include "app/PlayStrategy.h"
#include "engine/Signal.h"

#include <set>
#include <string>
#include <vector>

namespace Nimbrel::App {

// The battle: on the local player's turn, once the turn banner is gone and the answer to the last move
// has come, uses the first enabled skill (places its area over closed hexes, then confirms it) or taps a closed rival hex that is on the
// screen, next to a hit when there is one; drags the rival board when no closed hex is in view. A
// skill the match refused is left alone until the next turn, and a move that got no answer is
// made again after a while, as a player would tap again.
class BattleStrategy : public PlayStrategy {
public:
    BattleStrategy();
    const char* name() const override { return "battle"; }
    bool Step(double now, PlayInput& input) override;

private:
    std::vector<Engine::Connection> _connections;
    int _answers = 0;         // turns and refused moves seen
    static constexpr double RetryAfter = 5; // engine seconds without an answer
    int _actedAt = -1;        // _answers when the last move was made
    double _actedTime = 0;
    std::string _lastSkill;
    std::set<std::string> _refusedSkills; // this turn's
    // After a skill's tap: its area is placed, then confirmed.
    enum class SkillStep { None, Tapped, Placed };
    SkillStep _skill = SkillStep::None;
};

} // namespace Nimbrel::App
