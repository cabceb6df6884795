#pragma once

#include "app/PlayStrategy.h"

#include "engine/Math.h"

#include <optional>
#include <set>
#include <string>

namespace Nimbrel::App {

// The battle, read from the screen as a player reads it: it is the player's move while their own
// panel is the one in focus and the turn countdown is up, once the turn banner is gone. It then
// uses the first enabled skill (moves its area over closed hexes, then confirms it) or taps a
// closed rival hex on the screen, next to a hit when there is one; drags the rival board when no
// closed hex is in view. After a move it waits for the countdown to go and come back (the match's
// answer); a skill whose use brought up an alert is left alone until the next turn, and a move
// that got no answer is made again after a while, as a player would tap again.
class BattleStrategy : public PlayStrategy {
public:
    const char* name() const override { return "battle"; }
    bool Step(double now, PlayInput& input) override;
    // Where the screen last pointed a player (a tutorial's spotlight): shots start there.
    void PointAt(Engine::Vector2 screenPoint) { _pointedAt = screenPoint; }

private:
    static constexpr double RetryAfter = 5;     // engine seconds without an answer
    static constexpr double ReactionTime = 0.5; // after the countdown comes up

    // After a skill's tap: its area is placed, then confirmed.
    enum class SkillStep { None, Tapped, Placed };
    SkillStep _skill = SkillStep::None;
    bool _waiting = false;       // a move was made and its answer has not shown yet
    bool _countdownWent = false; // the countdown was taken down since that move
    double _actedTime = 0;
    double _countdownSince = -1;          // when the countdown was last seen come up
    std::string _lastSkill;               // the skill of the last move, while its answer is awaited
    std::set<std::string> _refusedSkills; // this turn's
    std::optional<Engine::Vector2> _pointedAt;
};

} // namespace Nimbrel::App
