/*
 * Picks the two ends of a hex line and tweens an object between them. An animation event reaches
 * OnAnimationEvent, which calls the derived MoveSkill; that may call TravelTo, whose completion
 * leads to EndSkill.
 */
#include "battle/effects/MovingSkill.h"

#include "engine/GameObject.h"

#include <cassert>

namespace Nimbrel {

std::array<Engine::Vector3, 2>
MovingSkill::GetCornerPositions(const std::vector<Engine::Vector3>& positions) {
    assert(!positions.empty());
    Engine::Vector3 lower = positions.front();
    Engine::Vector3 upper = positions.front();
    // On a horizontal row the y tests never match and x decides: (2,0), (0,0), (4,0) gives {(0,0),
    // (4,0)}. A single position comes back as both ends.
    for (const Engine::Vector3& p : positions) {
        if (p.y < lower.y)
            lower = p;
        else if (p.y > upper.y)
            upper = p;
        else if (p.x < lower.x)
            lower = p;
        else if (p.x > upper.x)
            upper = p;
    }
    return {lower, upper};
}

void MovingSkill::OnAnimationEvent(const Engine::AnimationEvent& event) {
    if (event.Name == "MoveSkill" && !destroyed() && !emptyArea())
        MoveSkill();
}

void MovingSkill::TravelTo(Engine::GameObject& target, Engine::Vector3 end, float duration) {
    // The tween can outlast both objects, so its callbacks hold references and test them before
    // use.
    Engine::Ref<Engine::GameObject> moved(&target);
    Engine::Ref<MovingSkill> self(this);
    Engine::Runtime::Current()
        .tweens()
        .To<Engine::Vector3>([moved] { return moved ? moved->position() : Engine::Vector3(); },
                             [moved](Engine::Vector3 p) {
                                 if (moved)
                                     moved->SetPosition(p);
                             },
                             end, duration)
        .SetEase(Engine::Ease::InOutCubic)
        .SetTarget(&target)
        .OnComplete([self] {
            if (self)
                self->EndSkill();
        });
}

} // namespace Nimbrel
