/*
 * Schedules each bullet's "Show" trigger and the end report up front. Three bullets show at 0, 0.5
 * and 1 s, and Finish runs at 3 * 0.5 + 2 = 3.5 s.
 */
#include "battle/effects/PeekABooSkill.h"

namespace Nimbrel {

void PeekABooSkill::OnPlay() {
    std::size_t count = bullets().size();
    for (std::size_t i = 0; i < count; ++i)
        Later(static_cast<double>(i) * ShowInterval, [this, i] { SetBulletTrigger(i, "Show"); });
    Later(static_cast<double>(count) * ShowInterval + EndDelay, [this] { Finish(); });
}

} // namespace Nimbrel
