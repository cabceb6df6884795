#pragma once

#include "battle/effects/SkillBase.h"
#include "engine/IAnimationEventReceiver.h"

#include <array>
#include <vector>

namespace Nimbrel {

// An animation that travels along a line of hexes from its lower end to its upper end. The
// template's animation event "MoveSkill" starts the move; the move's end calls EndSkill.
class MovingSkill : public SkillBase, public Engine::IAnimationEventReceiver {
public:
    virtual void MoveSkill() {}
    virtual void EndSkill() {}

    // {lower, upper}: the two ends of a line of hexes, the lower first. At least one position.
    static std::array<Engine::Vector3, 2> GetCornerPositions(const std::vector<Engine::Vector3>& positions);

    void OnAnimationEvent(const Engine::AnimationEvent& event) override;

protected:
    // Moves target's world position to end over duration (cubic in-out), then calls EndSkill.
    void TravelTo(Engine::GameObject& target, Engine::Vector3 end, float duration);

    Engine::Vector3 _start;
    Engine::Vector3 _final;
};

} // namespace Nimbrel
