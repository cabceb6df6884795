#pragma once

#include "engine/Component.h"

namespace Nimbrel::Common {

struct Reward;

// The picture of one queued reward, shown where the results popup showed it and flown home.
class RewardView : public Engine::Component {
public:
    virtual void Populate(const Reward& reward) = 0;
    // Hides the name and amount as the view reaches its target.
    virtual void HideLabel() = 0;
};

} // namespace Nimbrel::Common
