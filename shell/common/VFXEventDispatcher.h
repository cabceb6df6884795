#pragma once

#include "engine/Component.h"
#include "engine/IAnimationEventReceiver.h"
#include "engine/Signal.h"

#include <string>

// Relays an effect animation's events to code: the animation's events call these by name ("OnStart",
// "OnLoop", "OnComplete", "OnFrame", "OnShouldDestroy", "OnAnimationComplete"), effect code calls
// them directly. Listeners that live as long as the effect may Release their connection.
class VFXEventDispatcher : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    Engine::Signal<> onStart;
    Engine::Signal<> onLoop;
    Engine::Signal<> onComplete;
    Engine::Signal<int> onFrame;
    Engine::Signal<> onDestroy;
    Engine::Signal<const std::string&> onAnimationComplete;

    void OnStart() { onStart.Emit(); }
    void OnLoop() { onLoop.Emit(); }
    void OnComplete() { onComplete.Emit(); }
    void OnFrame(int frame) { onFrame.Emit(frame); }
    void OnShouldDestroy() { onDestroy.Emit(); }
    void OnAnimationComplete(const std::string& name) { onAnimationComplete.Emit(name); }

    // An event of the Animator on this object: its name picks the operation, its int parameter is the
    // frame and its text parameter the animation's name. Other names belong to other receivers.
    void OnAnimationEvent(const Engine::AnimationEvent& event) override;
};
