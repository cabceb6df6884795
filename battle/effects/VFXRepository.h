#pragma once

#include "battle/effects/IEffectRepository.h"

#include "data/DescriptorTypes.h"
#include "engine/Component.h"
#include "shell/common/ResourcePool.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Nimbrel {

// The effect templates of the boards, one pool per kind. Instances are lent without expiry and
// never come back: whoever shows an effect destroys it when it is done.
class VFXRepository : public Engine::Component, public IEffectRepository {
public:
    static constexpr const char* Tag = "VFXRepository";

    std::vector<std::string> _templates; // template paths in VFXType order, set on the object
    std::vector<std::unique_ptr<ResourcePool>> fxResourcePoolList;

    // The repository of the object tagged "VFXRepository", or null.
    static VFXRepository* Find();

    // An active instance of the kind, not parented anywhere of the borrower's yet.
    Engine::GameObject* BorrowVFX(VFXType kind);
    // As nimbrel views take an effect: borrowed, its controller on that layer and of that kind,
    // onComplete (when given) added to its completion.
    Engine::GameObject* BorrowEffect(VFXType kind, const std::string& sortingLayerName,
                                     std::function<void()> onComplete) override;

protected:
    void Awake() override;
};

} // namespace Nimbrel
