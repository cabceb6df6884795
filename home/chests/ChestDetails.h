#pragma once

#include "home/chests/ChestDetailsContext.h"
#include "shell/scenes/SceneBase.h"

#include <memory>
#include <string>

namespace Nimbrel::Chest::View {
class ChestDetailsViewHandler;
}
namespace Nimbrel::Common {
class LoadingViewHandler;
}
namespace Nimbrel::Feedback {
class FeedbackView;
}
namespace Nimbrel::PlayFab {
class PlayFabInventory;
class PlayFabKeys;
} // namespace Nimbrel::PlayFab
namespace Talvex::RewardedVideo {
class RewardedVideoHandler;
}

namespace Nimbrel::Scene {

// CHEST_DETAILS: a tapped chest's contents and chances before it is opened. Its open button hands
// back to the rack, which opens the chest and closes this popup once the opening is collected;
// without a key it offers the key timer's rewarded video instead.
class ChestDetails : public Talvex::SceneManagement::SceneBase<ChestDetailsContext> {
public:
    // Set on the template.
    Chest::View::ChestDetailsViewHandler* _chestDetailsViewHandler = nullptr;
    Talvex::RewardedVideo::RewardedVideoHandler* _rewardedVideoHandler = nullptr;

    void OnSceneContext(std::shared_ptr<ChestDetailsContext> given) override;
    void OnOpenButtonClick();
    void OnWatchRewardedVideoClick();
    void OnCloseClick();
    void WillPresentRewardedVideo(const std::string& triggerName, bool isAdReady);
    void OnPresentationFinished(const std::string& triggerName, bool shouldReward);
    void OnPresentationError(const std::string& triggerName);
    void OnItemsClick(const PlayFab::ChestDropItem& item);

protected:
    void Awake() override;

private:
    void ShowMessage(const std::string& title, const std::string& message);
    void HideLoading();

    PlayFab::PlayFabInventory* _playFabInventory = nullptr;
    PlayFab::PlayFabKeys* _playFabKeys = nullptr;
    Common::LoadingViewHandler* _loadingViewHandler = nullptr;
    Feedback::FeedbackView* _feedbackView = nullptr;
};

} // namespace Nimbrel::Scene
