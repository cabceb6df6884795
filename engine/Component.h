#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>

namespace Engine {

class GameObject;
class Runtime;

using RoutineId = std::uint64_t;

// Behaviour attached to a scene object, called by the frame in a fixed order.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it stops when this component is
    // destroyed or its object is deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    friend class GameObject;
    friend class Runtime;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Whether this component's Update is counting down to something that will happen as time
    // passes (a clip or an effect that ends); something that goes on for ever does not count.
    virtual bool WaitsOnTime() const { return false; }

private:
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran without a matching OnDisable
    bool _destroyCalled = false;
};

} // namespace Engine
