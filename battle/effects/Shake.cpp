/*
 * Ties a camera's shake registration to its component's lifetime: Start adds it to the manager and
 * OnDestroy removes it through the reference kept since Start.
 */
#include "battle/effects/Shake.h"

#include "battle/effects/ShakeManager.h"

#include <cassert>

namespace Nimbrel {

ShakeManager* Shake::shakeManager() const {
    return _shakeManager.get();
}

void Shake::Start() {
    ShakeManager* manager = ShakeManager::Instance();
    assert(manager && "the shake manager wakes before any camera that shakes");
    _shakeManager = manager;
    if (manager)
        manager->AddShakeElement(this);
}

void Shake::OnDestroy() {
    // If Start never ran, the reference is empty and there is nothing to remove.
    if (auto* manager = _shakeManager.getEvenIfDestroying())
        manager->RemoveShakeElement(this);
}

} // namespace Nimbrel
