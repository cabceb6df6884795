#pragma once

#include "engine/AnimatorController.h"

namespace Engine {

// Implemented by a component that takes the animation events of the Animator on its object.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

} // namespace Engine
