/*
 * Ties an instance to its pool: enabling it moves it under the pool's holder and starts any expiry
 * timer, and Disable gives it back before deactivating it. The raw pool pointer is read only
 * through resourcePool(), which checks the pool's alive token first, so an instance may outlive
 * its pool.
 */
#include "shell/common/PoolingObject.h"

#include "engine/GameObject.h"
#include "shell/common/ResourcePool.h"

void PoolingObject::SetResourcePool(ResourcePool* pool) {
    _resourcePool = pool;
    _poolAlive = pool ? pool->aliveToken() : std::weak_ptr<bool>();
}

ResourcePool* PoolingObject::resourcePool() const {
    auto alive = _poolAlive.lock();
    return alive && *alive ? _resourcePool : nullptr;
}

void PoolingObject::OnEnable() {
    auto* pool = resourcePool();
    if (!pool)
        return;
    if (auto* holder = pool->GetParent())
        gameObject().SetParent(holder, true);
    // BorrowInstance sets the delay before it activates the object, so it is already known here.
    if (disableItSelfInSeconds > 0)
        _autoDisable = Engine::Runtime::Current().DelayedCall(
            disableItSelfInSeconds, Engine::TimeBase::Scaled, [this] { Disable(); }, this);
}

void PoolingObject::Disable() {
    OnPoolingObjectDisable();
    gameObject().SetActive(false);
}

void PoolingObject::OnPoolingObjectDisable() {
    // An expiry left from an earlier loan must not cut the next loan short.
    _autoDisable.Cancel();
    disableItSelfInSeconds = -1;
    if (auto* pool = resourcePool())
        pool->SendBackToThePool(&gameObject());
}
