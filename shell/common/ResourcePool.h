#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"

#include <memory>
#include <string>
#include <vector>

// A pool of inactive instances of one template, waiting under a holder object. Instances are held by
// checked handles: one destroyed with its scene while it waits is skipped, never lent out.
class ResourcePool {
public:
    static constexpr int kDefaultPoolSize = 4;

    explicit ResourcePool(std::string templatePath);
    ResourcePool(Engine::GameObject* holderParent, std::string templatePath);
    ResourcePool(Engine::GameObject* holderParent, std::string templatePath, int poolSize);
    ResourcePool(const ResourcePool&) = delete;
    ResourcePool& operator=(const ResourcePool&) = delete;

    int PoolSize = kDefaultPoolSize;
    int ExpandedPoolSize = 4;

    void AddObjectsToPool(int quantity);
    void ExpandPoolSize();
    // Lends out one instance, activated; with an expiry above 0 it comes back by itself that many
    // seconds of game time later. Null only when the instance lacks a T.
    template <class T> T* BorrowMeObjectFromPool(float expirationTimeInSeconds) {
        Engine::GameObject* instance = BorrowInstance(expirationTimeInSeconds);
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    Engine::GameObject* BorrowInstance(float expirationTimeInSeconds);
    void SendBackToThePool(Engine::GameObject* instance);
    Engine::GameObject* GetParent();

    // Instances waiting on the stack, the dead ones included until a borrow drops them.
    std::size_t pooledCount() const { return _pool.size(); }
    // Lets the instances tell whether their pool still exists.
    std::weak_ptr<bool> aliveToken() const { return _alive; }
    ~ResourcePool() { *_alive = false; }

private:
    void MakeHolder();

    std::string _templatePath;
    std::vector<Engine::Ref<Engine::GameObject>> _pool; // the top of the stack is the back
    Engine::Ref<Engine::GameObject> _holder;
    Engine::Ref<Engine::GameObject> _holderParent;
    bool _holderHasParent = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
