/*
 * Maps an animation event's name to the matching operation, which emits its signal. Names are
 * compared exactly, and one that matches nothing is ignored.
 */
#include "shell/common/VFXEventDispatcher.h"

void VFXEventDispatcher::OnAnimationEvent(const Engine::AnimationEvent& event) {
    // A destroyed dispatcher emits nothing more.
    if (destroyed())
        return;
    const std::string& name = event.Name;
    if (name == "OnStart")
        OnStart();
    else if (name == "OnLoop")
        OnLoop();
    else if (name == "OnComplete")
        OnComplete();
    else if (name == "OnFrame")
        OnFrame(event.IntParameter);
    else if (name == "OnShouldDestroy")
        OnShouldDestroy();
    else if (name == "OnAnimationComplete")
        OnAnimationComplete(event.StringParameter);
}
