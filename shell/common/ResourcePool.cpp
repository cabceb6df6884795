/*
 * Keeps a stack of inactive instances of one template, filled at construction and refilled in
 * batches when a borrow finds it empty. A borrow pops an instance and activates it; its
 * PoolingObject later hands it back through SendBackToThePool. Both paths use GetParent, which
 * supplies a live holder.
 */
#include "shell/common/ResourcePool.h"

#include "engine/Runtime.h"
#include "shell/common/PoolingObject.h"

#include <algorithm>
#include <cassert>

ResourcePool::ResourcePool(std::string templatePath) : ResourcePool(nullptr, std::move(templatePath)) {}

ResourcePool::ResourcePool(Engine::GameObject* holderParent, std::string templatePath)
    : ResourcePool(holderParent, std::move(templatePath), kDefaultPoolSize) {}

ResourcePool::ResourcePool(Engine::GameObject* holderParent, std::string templatePath, int poolSize)
    : PoolSize(poolSize), _templatePath(std::move(templatePath)), _holderParent(holderParent),
      _holderHasParent(holderParent != nullptr) {
    assert(Engine::Runtime::Current().HasTemplate(_templatePath));
    MakeHolder();
    AddObjectsToPool(poolSize);
}

void ResourcePool::MakeHolder() {
    // Only the part after the last slash names the holder: "effects/Spark" gives "Spark's", and a
    // path without a slash is used whole.
    auto slash = _templatePath.find_last_of('/');
    std::string name = slash == std::string::npos ? _templatePath : _templatePath.substr(slash + 1);
    // A parent that has been destroyed reads as null here, so the new holder is then made without
    // one.
    Engine::GameObject* parent = _holderHasParent ? _holderParent.get() : nullptr;
    _holder = &Engine::Runtime::Current().CreateObject(name + "'s", parent);
}

Engine::GameObject* ResourcePool::GetParent() {
    // A holder destroyed with its scene is made again, so new instances never go under a dead object.
    if (!_holder)
        MakeHolder();
    return _holder.get();
}

void ResourcePool::AddObjectsToPool(int quantity) {
    auto& runtime = Engine::Runtime::Current();
    for (int i = 0; i < quantity; ++i) {
        Engine::GameObject* instance = runtime.Instantiate(_templatePath);
        assert(instance);
        // The number restarts at 0 with each batch, so names can repeat within a pool and don't
        // identify an instance.
        instance->SetName(instance->name() + std::to_string(i));
        instance->SetParent(GetParent(), true);
        instance->SetActive(false);
        instance->AddComponent<PoolingObject>().SetResourcePool(this);
        _pool.emplace_back(instance);
    }
}

void ResourcePool::ExpandPoolSize() {
    AddObjectsToPool(ExpandedPoolSize);
}

Engine::GameObject* ResourcePool::BorrowInstance(float expirationTimeInSeconds) {
    assert(ExpandedPoolSize > 0);
    Engine::GameObject* instance = nullptr;
    // Popping a destroyed instance yields null and the loop goes on. With two dead handles on the
    // stack, both are dropped, then ExpandedPoolSize new instances are added and the last of them
    // is lent.
    while (!instance) {
        if (_pool.empty())
            ExpandPoolSize();
        instance = _pool.back().get();
        _pool.pop_back();
    }
    auto* pooling = instance->GetComponent<PoolingObject>();
    // This must come before SetActive, because the PoolingObject reads the delay in OnEnable.
    // Without an expiry the field keeps its -1 and no timer starts.
    if (pooling && expirationTimeInSeconds > 0)
        pooling->ScheduleAutoDisableInSeconds(expirationTimeInSeconds);
    instance->SetActive(true);
    return instance;
}

void ResourcePool::SendBackToThePool(Engine::GameObject* instance) {
    assert(instance);
    instance->SetParent(GetParent(), true);
    // Returning twice must not let one instance be lent to two borrowers.
    bool waiting =
        std::any_of(_pool.begin(), _pool.end(), [instance](const auto& r) { return r.get() == instance; });
    if (!waiting)
        _pool.emplace_back(instance);
}
