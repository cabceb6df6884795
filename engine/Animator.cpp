/*
 * Steps a state machine of timed clips. Update passes the frame's delta to Advance, which takes at
 * most one transition, then plays the clip, fires its events and follows Next while time remains.
 * Enter is the common way into a state and raises _serial. Event and signal handlers may change
 * the state or delete the animator, so the stepping code tests the liveness token before it
 * touches members again, and compares the serial where it must notice a state change.
 */
#include "engine/Animator.h"

#include "engine/GameObject.h"
#include "engine/IAnimationEventReceiver.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Engine {

namespace {
// Frame deltas are floats; a clip that has run its length within this much has ended.
constexpr double kEpsilon = 1e-5;
// currentStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;
} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// The old state pointer refers into the previous controller, so it is cleared before anything
// reads it; Enter then sees no state to leave and does not emit stateExited. Raising the serial
// here stops a step in progress even when the new controller is null or has no states. The trigger
// history is kept.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _parameters.clear();
    _state = nullptr;
    ++_serial;
    if (!_controller)
        return;
    for (auto& p : _controller->parameters)
        _parameters[p.Name] = Parameter{p.Type, p.DefaultInt, p.DefaultBool};
    std::string first = _controller->defaultState;
    if (first.empty() && !_controller->states.empty())
        first = _controller->states.front().Name;
    if (!first.empty())
        Enter(first);
}

// The type must match as well as the name, so an int parameter passed to SetTrigger counts as
// missing. Without a controller the result is null with no warning.
Animator::Parameter* Animator::FindParameter(const std::string& name, AnimatorParameterType type,
                                             const char* action) {
    auto it = _parameters.find(name);
    if (it == _parameters.end() || it->second.type != type) {
        if (_controller)
            Log::Warning(std::string("Animator ") + action + ": parameter '" + name + "' does not exist");
        return nullptr;
    }
    return &it->second;
}

// The flag stays set until a transition that uses it is taken, ResetTrigger clears it or the
// controller is set again, so a trigger may take effect several steps later.
void Animator::SetTrigger(const std::string& name) {
    _triggerHistory.push_back(name);
    if (auto* p = FindParameter(name, AnimatorParameterType::Trigger, "SetTrigger"))
        p->boolValue = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto* p = FindParameter(name, AnimatorParameterType::Trigger, "ResetTrigger"))
        p->boolValue = false;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (auto* p = FindParameter(name, AnimatorParameterType::Int, "SetInteger"))
        p->intValue = value;
}

// A missing parameter or one of another type reads as 0, without a warning.
int Animator::GetInteger(const std::string& name) const {
    auto it = _parameters.find(name);
    return it != _parameters.end() && it->second.type == AnimatorParameterType::Int ? it->second.intValue : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (auto* p = FindParameter(name, AnimatorParameterType::Bool, "SetBool"))
        p->boolValue = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _parameters.find(name);
    return it != _parameters.end() && it->second.type == AnimatorParameterType::Bool && it->second.boolValue;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* target = _controller ? _controller->FindState(state) : nullptr;
    if (!target) {
        Log::Warning("Animator Play: state '" + state + "' could not be found");
        return;
    }
    // A normalized time of 0.5 in a clip of 2 seconds starts at 1 second, and negative times start
    // at 0. After a start above 0, events placed exactly at that time do not fire.
    Enter(state, static_cast<double>(std::max(0.0f, normalizedTime)) * target->Length);
}

const std::string& Animator::currentStateName() const {
    return _state ? _state->Name : kNoState;
}

float Animator::normalizedTime() const {
    if (!_state)
        return 0;
    if (_state->Length <= 0)
        return 1;
    // On the third pass of a looping 2 second clip, at 0.5 seconds, this gives 2 + 0.25 = 2.25.
    return static_cast<float>(_loops + _stateTime / _state->Length);
}

bool Animator::Enter(const std::string& state, double time) {
    const AnimatorState* target = _controller ? _controller->FindState(state) : nullptr;
    if (!target) {
        Log::Warning("Animator: state '" + state + "' could not be found");
        return false;
    }
    // A copy of the name, so the handlers' argument stays valid even if one of them swaps the
    // controller.
    std::string left = _state ? _state->Name : std::string();
    _state = target;
    _stateTime = time;
    _loops = 0;
    _fresh = time <= 0;
    _completed = false;
    ++_serial;
    // Emitted last, so handlers already see the new state. One of them may delete this animator,
    // so no member is touched afterwards.
    if (!left.empty())
        stateExited.Emit(left);
    return true;
}

// An empty condition list holds, so such a transition is taken at the next step that reaches it.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (auto& c : transition.Conditions) {
        auto it = _parameters.find(c.Parameter);
        if (it == _parameters.end())
            return false;
        const Parameter& p = it->second;
        switch (c.Kind) {
        case AnimatorConditionKind::Trigger:
            if (p.type != AnimatorParameterType::Trigger || !p.boolValue)
                return false;
            break;
        case AnimatorConditionKind::IntEquals:
            if (p.type != AnimatorParameterType::Int || p.intValue != c.IntValue)
                return false;
            break;
        case AnimatorConditionKind::Bool:
            if (p.type != AnimatorParameterType::Bool || p.boolValue != c.BoolValue)
                return false;
            break;
        }
    }
    return true;
}

// Within each of the two groups the controller's list order decides, and the first transition
// whose conditions hold is taken.
bool Animator::TakeTransition() {
    if (!_controller || !_state)
        return false;
    auto usesTrigger = [](const AnimatorTransition& t) {
        return std::any_of(t.Conditions.begin(), t.Conditions.end(),
                           [](auto& c) { return c.Kind == AnimatorConditionKind::Trigger; });
    };
    // Transitions from any state come first.
    for (bool fromAny : {true, false})
        for (auto& t : _controller->transitions) {
            if (t.From.empty() != fromAny || (!fromAny && t.From != _state->Name))
                continue;
            // Without this, an any-state transition whose bool condition stays true would restart
            // its own target at every step.
            if (fromAny && t.To == _state->Name && !usesTrigger(t))
                continue;
            if (!ConditionsHold(t))
                continue;
            // Triggers are consumed before Enter, because its exit handlers may set them again or
            // delete the animator. Triggers that this transition does not name stay set.
            for (auto& c : t.Conditions)
                if (c.Kind == AnimatorConditionKind::Trigger)
                    _parameters[c.Parameter].boolValue = false;
            return Enter(t.To);
        }
    return false;
}

bool Animator::StillCurrent(std::uint64_t serial) const {
    // Destroying or deactivating the object, or disabling the animator, ends the step.
    return isActiveAndEnabled() && _serial == serial;
}

bool Animator::FireEvents(double from, double to, bool includeStart) {
    auto alive = aliveToken();
    std::uint64_t serial = _serial;
    // The clip's events are copied: a handler may swap the controller.
    auto events = _state->Events;
    // The stable sort keeps events with equal times in their listed order.
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
    for (auto& e : events) {
        double t = e.Time;
        // Leaving out the start keeps adjoining steps from firing an event twice: with steps 0 to
        // 0.5 and 0.5 to 1, an event at 0.5 fires in the first only.
        bool inside = (includeStart ? t >= from - kEpsilon : t > from + kEpsilon) && t <= to + kEpsilon;
        if (!inside)
            continue;
        for (auto* receiver : gameObject().GetComponents<IAnimationEventReceiver>()) {
            receiver->OnAnimationEvent(e);
            // The token comes first, since StillCurrent reads members that are gone once the
            // animator is deleted.
            if (alive.expired() || !StillCurrent(serial))
                return false;
        }
        animationEvent.Emit(e);
        if (alive.expired() || !StillCurrent(serial))
            return false;
    }
    return true;
}

void Animator::Advance(double seconds) {
    if (!_state || !isActiveAndEnabled())
        return;
    // Fetched before TakeTransition, whose exit handlers may already delete the animator.
    auto alive = aliveToken();
    TakeTransition();
    if (alive.expired() || !isActiveAndEnabled() || !_state)
        return;
    double remaining = std::max(0.0, seconds);
    // Each pass plays up to one clip end and leaves the rest to the next pass. A looping 1 second
    // clip at 0.8 given 0.5 seconds fires events up to 1, then goes on from 0 with 0.3 left.
    while (_state) {
        std::uint64_t serial = _serial;
        double length = std::max(0.0f, _state->Length);
        double start = _stateTime;
        double end = start + remaining;
        // The second test covers a finished clip that holds its end: its time keeps growing, but
        // no event or completion is reported again.
        if (end < length - kEpsilon || (_completed && !_state->Loop)) {
            if (!_completed && !FireEvents(start, end, _fresh))
                return;
            _fresh = false;
            _stateTime = end;
            return;
        }
        // The clip reaches its end within this step.
        if (!FireEvents(start, length, _fresh))
            return;
        remaining = std::max(0.0, end - length);
        if (_state->Loop && length > 0) {
            _stateTime = 0;
            _loops++;
            // Lets events at time 0 fire again on the new loop. If no time is left, they wait for
            // the next step.
            _fresh = true;
            if (remaining <= kEpsilon)
                return;
            continue;
        }
        if (_state->Loop) // a looping clip of no length plays once per step
            return;
        // Set before the signal, so handlers already find the clip finished.
        _completed = true;
        _stateTime = length;
        // Both names are copied because a clipCompleted handler may swap the controller and free
        // the state.
        const std::string name = _state->Name;
        const std::string next = _state->Next;
        clipCompleted.Emit(name);
        if (alive.expired() || !StillCurrent(serial))
            return;
        if (next.empty() || !Enter(next)) {
            // The overrun is kept, so a 1 second clip advanced by 1.2 seconds reports a normalized
            // time of 1.2.
            _stateTime = length + remaining;
            return;
        }
        // Whatever state the exit handlers left current takes the rest of the step.
        if (alive.expired() || !isActiveAndEnabled())
            return;
    }
}

bool Animator::WaitsOnTime() const {
    return _state && !_state->Loop && !_completed;
}

void Animator::Update() {
    const Time& time = Runtime::Current().time();
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

} // namespace Engine
