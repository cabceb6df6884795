#pragma once

#include "engine/Component.h"
#include "engine/Runtime.h"

#include <memory>

class ResourcePool;

// Added by the pool to each instance: takes it back to the pool when disabled, by itself after an expiry.
class PoolingObject : public Engine::Component {
public:
    float disableItSelfInSeconds = -1; // -1: no automatic return

    void ScheduleAutoDisableInSeconds(float time) { disableItSelfInSeconds = time; }
    void SetResourcePool(ResourcePool* pool);
    ResourcePool* resourcePool() const;
    void Disable();
    void OnPoolingObjectDisable();

protected:
    void OnEnable() override;

private:
    ResourcePool* _resourcePool = nullptr;
    std::weak_ptr<bool> _poolAlive;
    Engine::DelayedCallHandle _autoDisable;
};
