/*
 * Listens for the animator leaving a state; the state name and OnExit are read at that moment, so
 * both may be set after Awake.
 */
#include "shell/ui/AnimationExit.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

void AnimationExit::Awake() {
    auto* animator = gameObject().GetComponent<Engine::Animator>();
    if (!animator)
        return;
    _exited = animator->stateExited.Connect([this](const std::string& left) {
        if (left == state && OnExit)
            OnExit();
    });
}
