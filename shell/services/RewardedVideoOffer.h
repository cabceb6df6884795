#pragma once

#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneContext.h"

namespace Talvex::RewardedVideo {

// REWARDED_VIDEO: nothing in the game offers a video through this screen, so a load of it closes
// again at once rather than leaving an empty popup over the screen.
class RewardedVideoOffer : public SceneManagement::SceneBase<SceneManagement::SceneContext> {
public:
    void OnSceneLoaded() override;
};

} // namespace Talvex::RewardedVideo
