/*
 * Asks the scene control, if there is one, to unload this popup as soon as it loads.
 */
#include "shell/services/RewardedVideoOffer.h"

#include "shell/scenes/SceneControl.h"

namespace Talvex::RewardedVideo {

void RewardedVideoOffer::OnSceneLoaded() {
    if (auto* control = SceneManagement::SceneControl::Instance())
        control->UnloadPopupScene(Nimbrel::SceneManagement::SceneName::REWARDED_VIDEO);
}

} // namespace Talvex::RewardedVideo
