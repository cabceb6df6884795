/*
 * Builds the move, scale and turn tweens from which the reward flights are put together. Each
 * reads the current value through a getter and writes through a setter, and carries its object as
 * target and the shared owner as the mark by which it can be stopped. Callers place the returned
 * tween in a sequence.
 */
#include "home/rewards/FlyInTweens.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/TweenManager.h"

namespace Nimbrel::Common {

// The setters check the object still lives: a sequence may outlast a member's object.
Engine::Tween& FlyInTweens::MoveTo(Engine::GameObject& object, Engine::Vector3 world, float duration,
                                   Engine::Ease ease) const {
    // Both lambdas copy this reference, since the plain C++ reference would dangle if the object
    // were destroyed while the tween remains.
    Engine::Ref<Engine::GameObject> ref(&object);
    // Works on the world position, so the view and its goal may have different parents. With the
    // object gone the getter's zero vector has no effect, as the setter then writes nothing.
    return Engine::Runtime::Current()
        .tweens()
        .To<Engine::Vector3>([ref] { return ref ? ref->position() : Engine::Vector3{}; },
                             [ref](Engine::Vector3 p) {
                                 if (ref)
                                     ref->SetPosition(p);
                             },
                             world, duration)
        .SetEase(ease)
        .SetTarget(&object)
        .SetOwner(owner);
}

Engine::Tween& FlyInTweens::ScaleTo(Engine::GameObject& object, Engine::Vector3 scale, float duration,
                                    Engine::Ease ease) const {
    Engine::Ref<Engine::GameObject> ref(&object);
    // The end value is absolute and local: 1.45 ends at 1.45 and does not multiply the present
    // scale.
    return Engine::Runtime::Current()
        .tweens()
        .To<Engine::Vector3>([ref] { return ref ? ref->transform.localScale.get() : Engine::Vector3::One(); },
                             [ref](Engine::Vector3 s) {
                                 if (ref)
                                     ref->transform.localScale = s;
                             },
                             scale, duration)
        .SetEase(ease)
        .SetTarget(&object)
        .SetOwner(owner);
}

Engine::Tween& FlyInTweens::RotateTo(Engine::GameObject& object, float degrees, float duration,
                                     Engine::Ease ease) const {
    Engine::Ref<Engine::GameObject> ref(&object);
    // Only the local z angle changes, and degrees is the final angle: going from 30 to 90 turns by
    // 60.
    return Engine::Runtime::Current()
        .tweens()
        .To<float>([ref] { return ref ? ref->transform.localRotationZ.get() : 0.0f; },
                   [ref](float z) {
                       if (ref)
                           ref->transform.localRotationZ = z;
                   },
                   degrees, duration)
        .SetEase(ease)
        .SetTarget(&object)
        .SetOwner(owner);
}

} // namespace Nimbrel::Common
