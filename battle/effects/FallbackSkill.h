#pragma once

#include "battle/effects/BulletsSkill.h"

namespace Nimbrel {

// The animation of a skill without its own: every bullet fires at once. It keeps its own times,
// whatever the template's animations do.
class FallbackSkill : public BulletsSkill {
public:
    static constexpr float CompletionTime = 0.2f;
    static constexpr float RemovalTime = 0.3f;

protected:
    void OnPlay() override;
};

} // namespace Nimbrel
