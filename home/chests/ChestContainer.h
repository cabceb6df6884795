#pragma once

#include "backend/KeyRecords.h"
#include "data/BackendItems.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Signal.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

class PlayerInfo;
class ReduceKeyTimerView;
namespace Engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class LocalizationParams;
class LocalizedText;
class RectTransform;
class Text;
} // namespace Engine
namespace Nimbrel::Chest {
class ChestView;
}
namespace Nimbrel::Common {
class LoadingViewHandler;
}
namespace Nimbrel::Feedback {
class FeedbackView;
}
namespace Nimbrel::PlayFab {
class PlayFabChest;
class PlayFabInventory;
class PlayFabKeys;
struct PlayfabErrorMessageKeys;
} // namespace Nimbrel::PlayFab
namespace Talvex::RewardedVideo {
class RewardedVideoHandler;
}

// The home screen's chest rack: a slot per chest, the keys, the timer to the next key and the
// rewarded video that shortens it. The key rules live on the server; the rack shows its answers
// and asks again when its copy of the timer runs out.
class ChestContainer : public Engine::Component {
public:
    static constexpr int AnimationCanvasSortingOrder = 13;
    static constexpr int NormalCanvasSortingOrder = 1;
    // The template of one slot, under _layout.
    static constexpr const char* kChestTemplateDefault = "Home/ChestView";

    // The home screen's handlers; each runs when set.
    std::function<void()> onChestUnlockClose;
    std::function<void()> onChestOpenError;
    std::function<void()> onChestDetails;
    std::function<void()> onChestDetailsError;

    // Set on the template.
    std::string _chest = kChestTemplateDefault;
    Engine::GameObject* _layout = nullptr;
    Engine::Text* _numberOfKeys = nullptr;
    // Shows the term "no-connection" through its LocalizedText until the first key answer.
    Engine::Text* _timeForNextKey = nullptr;
    PlayerInfo* _playerInfo = nullptr;
    const Nimbrel::PlayFab::PlayfabErrorMessageKeys* _errorMessageKeys = nullptr;
    ReduceKeyTimerView* _reduceKeyTimerView = nullptr;
    Engine::Button* _rewardedVideoButton = nullptr;
    Engine::CanvasGroup* _rewardedVideoButtonContentGroup = nullptr;
    Engine::GameObject* _rewardedVideoEnable = nullptr;
    Engine::GameObject* _rewardedVideoDisabled = nullptr;
    Engine::LocalizationParams* _rewardedVideoReduceTime = nullptr;
    Talvex::RewardedVideo::RewardedVideoHandler* _rewardedVideoHandler = nullptr;
    Engine::RectTransform* _chestContainer = nullptr;
    Engine::RectTransform* _keysContainer = nullptr;
    Engine::RectTransform* _rewardedVideoContainer = nullptr;

    void FetchChests();
    // Asks the server for the key state until it answers; never more than one request at a time.
    void KeysRequest();
    void UpdateKeys();
    void SetClickEnabled(bool isEnabled) { _isClickEnabled = isEnabled; }
    // A tap on a chest opens its details: taps are on and the first key answer came.
    bool takesChestTaps() const { return _isClickEnabled && _hasKeyInformation; }
    void OnRVButtonClick();
    void WillPresentRewardedVideo(const std::string& triggerName, bool isAdReady);
    void OnPresentationFinished(const std::string& triggerName, bool shouldReward);
    void OnPresentationError(const std::string& triggerName);
    // Null for an instance the rack holds no slot for.
    Nimbrel::Chest::ChestView* GetChestDisplay(const std::string& itemInstanceId) const;
    Engine::RectTransform* GetChestContainerTransform() const { return _chestContainer; }
    void OnChestClick(Nimbrel::Chest::ChestView& goInstance, const Nimbrel::ItemInstance& item);
    void OnChestOpen(Nimbrel::Chest::ChestView& goInstance, const Nimbrel::ItemInstance& item);
    void UpdateKeysAndAnimate(const Nimbrel::PlayFab::UpdateKeysResponse& response);
    void OnCheckAdAvailabilityDone(bool isAdReady);
    bool CanSeeRewardedVideo() const { return _isAdReady && _keys < _maxKeys; }
    void AnalyticsSendKeyEvent(int amount, int newTotal);
    void SetInitAnimationState();
    void SetEndAnimationState();
    void AnimateChestContainerIn(std::function<void()> onFinish);
    void AnimateKeysAndRewardedVideoIn(std::function<void()> onFinish);
    void AnimateAllIn(std::function<void()> onFinish);
    void SetAnimationSortingOrder();
    void SetNormalSortingOrder();

    // What the rack shows and holds, for the home screen and tests.
    int keys() const { return _keys; }
    int maxKeys() const { return _maxKeys; }
    std::chrono::milliseconds nextKey() const;
    bool hasKeyInformation() const { return _hasKeyInformation; }
    bool updatingKeys() const { return _updatingKeys; }
    bool isOnScreen() const { return _isOnScreen; }
    bool isChestContainerOnScreen() const { return _isChestContainerOnScreen; }
    std::vector<std::string> chestInstanceIds() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The opening: the request, then on success the keys, the slot, the analytics and CHEST_UNLOCK.
    Engine::Routine OpenChest(Engine::Ref<Nimbrel::Chest::ChestView> view, Nimbrel::ItemInstance item);
    // The server no longer holds the chest being opened: take what it holds and close the details.
    void OnChestGone(const std::string& chestInstanceId);
    void ShowMessage(const std::string& title, const std::string& message, bool playSound);
    std::string MessageForCode(int code) const;
    void CheckAdAvailability();
    void CopyKeys(const Nimbrel::PlayFab::UpdateKeysResponse& response);
    // After a failed opening or cut, whose work the server may have done all the same.
    void ResyncKeys();
    void ResyncAfterFailedOpening(const std::string& chestInstanceId);
    void HideLoading();
    void ShowLoading();
    void OnChestContainerAnimationFinish();
    void OnKeysAnimationFinish();

    Nimbrel::Common::LoadingViewHandler* _loadingViewHandler = nullptr;
    std::map<std::string, Nimbrel::Chest::ChestView*> _chestsDict;
    // Seconds, so the countdown subtracts frame times without rounding each one away.
    double _nextKeySeconds = 0;
    int _maxKeys = 0;
    int _keys = 0;
    float _rewardedTime = 0;
    bool _isDestroyed = false;
    bool _hasKeyInformation = false;
    bool _updatingKeys = false;
    bool _isAdReady = false;
    Nimbrel::PlayFab::PlayFabInventory* _playFabInventory = nullptr;
    Nimbrel::PlayFab::PlayFabKeys* _playFabKeys = nullptr;
    Nimbrel::PlayFab::PlayFabChest* _playFabChest = nullptr;
    Nimbrel::Feedback::FeedbackView* _feedbackView = nullptr;
    bool _isClickEnabled = false;
    bool _isOnScreen = false;
    bool _isChestContainerOnScreen = false;
    bool _isAnimatingChestContainer = false;
    Engine::Vector2 _onScreenKeyContainerPosition;
    Engine::Vector2 _outOfScreenKeyContainerPosition;
    Engine::Vector2 _onScreenRewardedVideoContainerPosition;
    Engine::Vector2 _outOfScreenRewardedVideoContainerPosition;
    std::vector<std::function<void()>> _onChestContainerAnimationFinish;
    std::vector<std::function<void()>> _onKeyAndRewardedVideoContainersAnimationFinish;
    Engine::Canvas* _canvas = nullptr;
    Engine::Connection _adAvailability;
};
