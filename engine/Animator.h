#pragma once

#include "engine/AnimatorController.h"
#include "engine/Component.h"
#include "engine/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class AnimatorUpdateMode {
    Normal,      // scaled game time: clips stop at time scale 0
    UnscaledTime // ignores the time scale
};

// Plays a controller's states headless: the current state and its time are the visible state, clip
// ends and animation events fire at their times. Steps during Update.
class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

    // Resets the parameters to their defaults and enters the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Unknown parameters log a warning and change nothing; every SetTrigger is recorded.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    const std::vector<std::string>& triggerHistory() const { return _triggerHistory; }

    // Enters the state at once; an unknown state logs a warning and changes nothing.
    void Play(const std::string& state, float normalizedTime = 0);
    const std::string& currentStateName() const;
    bool IsInState(const std::string& state) const { return currentStateName() == state; }
    // Time in the state over its clip's length; past 1 once a clip has ended, counting loops.
    float normalizedTime() const;

    // Takes at most one transition, then moves the clip on by that many seconds; nothing while
    // the animator is disabled or its object inactive.
    void Advance(double seconds);

    Signal<const std::string&> stateExited;   // the state left, by a transition, Play or its clip's end
    Signal<const std::string&> clipCompleted; // a clip that does not loop reached its end
    // After the object's IAnimationEventReceiver components got it.
    Signal<const AnimationEvent&> animationEvent;

protected:
    void Update() override;
    // A clip that does not loop is playing to its end.
    bool WaitsOnTime() const override;

private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        int intValue = 0;
        bool boolValue = false;
    };

    Parameter* FindParameter(const std::string& name, AnimatorParameterType type, const char* action);
    bool Enter(const std::string& state, double time = 0);
    bool TakeTransition();
    bool ConditionsHold(const AnimatorTransition& transition) const;
    // Fires the events in (from, to], or [from, to] when the clip has just begun; false once this
    // step must stop (the state changed or the animator went away).
    bool FireEvents(double from, double to, bool includeStart);
    // Only after checking the liveness token: a handler may have deleted this at once.
    bool StillCurrent(std::uint64_t serial) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::map<std::string, Parameter> _parameters;
    std::vector<std::string> _triggerHistory;
    const AnimatorState* _state = nullptr;
    double _stateTime = 0;
    int _loops = 0;
    bool _fresh = true;      // nothing of this loop has played yet
    bool _completed = false; // the clip's end was reported
    std::uint64_t _serial = 0;
};

} // namespace Engine
