#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

#include <functional>
#include <string>

// Runs OnExit when the animator on its object leaves the state it is attached to.
class AnimationExit : public Engine::Component {
public:
    std::string state; // the animation state it is attached to, set on the template
    std::function<void()> OnExit;

protected:
    void Awake() override;

private:
    Engine::Connection _exited;
};
