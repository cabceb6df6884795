#pragma once

#include "engine/Ease.h"
#include "engine/Math.h"

namespace Engine {
class GameObject;
class Tween;
} // namespace Engine

namespace Nimbrel::Common {

// The tweens the reward fly-in is made of, each on one object (its target) and started by owner, so
// that the queue can stop its own fly-in without touching the screens' tweens.
struct FlyInTweens {
    const void* owner = nullptr;

    Engine::Tween& MoveTo(Engine::GameObject& object, Engine::Vector3 world, float duration,
                          Engine::Ease ease) const;
    Engine::Tween& ScaleTo(Engine::GameObject& object, Engine::Vector3 scale, float duration,
                           Engine::Ease ease) const;
    Engine::Tween& RotateTo(Engine::GameObject& object, float degrees, float duration,
                            Engine::Ease ease) const;
};

} // namespace Nimbrel::Common
