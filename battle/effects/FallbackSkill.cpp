/*
 * Both timers start in OnPlay, so removal follows completion by 0.3 - 0.2 = 0.1 seconds.
 */
#include "battle/effects/FallbackSkill.h"

namespace Nimbrel {

void FallbackSkill::OnPlay() {
    for (std::size_t i = 0; i < bullets().size(); ++i)
        SetBulletTrigger(i, "FallbackShot");
    Later(CompletionTime, [this] { RaiseCompletion(); });
    Later(RemovalTime, [this] { RaiseRemoval(); });
}

} // namespace Nimbrel
