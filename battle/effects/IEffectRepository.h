#pragma once

#include "data/DescriptorTypes.h"

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace Nimbrel {

// The effect repository (the object tagged "VFXRepository") as nimbrel views borrow from it.
class IEffectRepository {
public:
    virtual ~IEffectRepository() = default;

    // An active instance of the kind, drawn on that layer; onComplete (when given) runs when it
    // reports completion. Null when the kind has no template.
    virtual Engine::GameObject* BorrowEffect(VFXType kind, const std::string& sortingLayerName,
                                             std::function<void()> onComplete) = 0;
};

} // namespace Nimbrel
