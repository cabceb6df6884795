/*
 * Switches a component on and off and forwards its routines to the current Runtime.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Engine {

void Component::SetEnabled(bool value) {
    if (_enabled == value)
        return;
    _enabled = value;
    ChangeCounter::Bump();
    // On an inactive object only the flag and the change count move; no callback runs.
    if (!_gameObject || !_gameObject->activeInHierarchy() || destroyed())
        return;
    if (value && _awoken && !_enabledCalled) {
        // Set before the callback, so a SetEnabled(false) made inside OnEnable still gets its
        // matching OnDisable.
        _enabledCalled = true;
        OnEnable();
    } else if (!value && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !destroyed() && _gameObject && !_gameObject->destroyed() &&
           _gameObject->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    Runtime::Current().StopRoutine(id);
}
void Component::StopAllRoutines() {
    Runtime::Current().StopAllRoutines(*this);
}

} // namespace Engine
