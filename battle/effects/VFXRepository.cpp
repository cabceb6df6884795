/*
 * Lends effect instances from pools indexed by effect kind. Awake builds the pools, so borrowing
 * has to wait until it has run. BorrowEffect adds the layer, kind and completion callback to what
 * BorrowVFX returns.
 */
#include "battle/effects/VFXRepository.h"

#include "battle/effects/VFXController.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "shell/common/VFXEventDispatcher.h"

#include <cassert>

namespace Nimbrel {

VFXRepository* VFXRepository::Find() {
    Engine::GameObject* holder = Engine::Runtime::Current().FindWithTag(Tag);
    return holder ? holder->GetComponent<VFXRepository>() : nullptr;
}

void VFXRepository::Awake() {
    fxResourcePoolList.clear();
    // Pool order follows template order, and BorrowVFX uses the enum value as index: reordering
    // either one alone lends the wrong effect.
    for (const std::string& path : _templates)
        fxResourcePoolList.push_back(std::make_unique<ResourcePool>(&gameObject(), path, 0));
}

Engine::GameObject* VFXRepository::BorrowVFX(VFXType kind) {
    auto index = static_cast<std::size_t>(kind);
    assert(index < fxResourcePoolList.size() && "no effect template of that kind");
    return fxResourcePoolList[index]->BorrowInstance(-1);
}

Engine::GameObject* VFXRepository::BorrowEffect(VFXType kind, const std::string& sortingLayerName,
                                                std::function<void()> onComplete) {
    Engine::GameObject* instance = BorrowVFX(kind);
    // An instance without a controller is still returned, but its onComplete is dropped.
    if (auto* controller = instance->GetComponent<VFXController>()) {
        controller->sortingLayerName = sortingLayerName;
        controller->vfxType = kind;
        if (onComplete && controller->eventDispatcher)
            controller->eventDispatcher->onComplete.Connect(std::move(onComplete)).Release();
    }
    return instance;
}

} // namespace Nimbrel
