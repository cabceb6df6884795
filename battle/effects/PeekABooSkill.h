#pragma once

#include "battle/effects/BulletsSkill.h"

namespace Nimbrel {

// The bullets show one after another, half a second apart; the animation ends 2 s after the last.
class PeekABooSkill : public BulletsSkill {
public:
    static constexpr float ShowInterval = 0.5f;
    static constexpr float EndDelay = 2;

protected:
    void OnPlay() override;
};

} // namespace Nimbrel
