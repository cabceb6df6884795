/*
 * Dispose drops the three callbacks, with whatever they captured, and empties both strings.
 */
#include "shell/services/AdInfo.h"

namespace Talvex::RewardedVideo {

void AdInfo::Dispose() {
    willPresent = nullptr;
    onPresentationFinished = nullptr;
    onPresentationError = nullptr;
    triggerName.clear();
    currentScreen.clear();
}

} // namespace Talvex::RewardedVideo
