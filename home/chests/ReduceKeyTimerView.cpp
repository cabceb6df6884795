/*
 * Offers a rewarded video in a popup and runs the caller's callback at most once per showing. Show
 * stores the callback and reveals the object; the video button spends it, while the back button
 * goes through Close, which reports the dismissal and hides the popup. Taking the offer leaves the
 * popup open until Close is called.
 */
#include "home/chests/ReduceKeyTimerView.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/LocalizationParams.h"
#include "engine/RequiredReference.h"
#include "shell/analytics/EventBroadcaster.h"

#include <cmath>
#include <utility>

void ReduceKeyTimerView::Awake() {
    Engine::RequireReference(*this, _rewardedVideoButton, "_rewardedVideoButton");
    Engine::RequireReference(*this, _backButton, "_backButton");
    if (_rewardedVideoButton)
        _rewardedVideoButton->onClick.AddListener([this] { OnRVButtonClick(); }, this);
    if (_backButton)
        _backButton->onClick.AddListener([this] { OnBackButtonClick(); }, this);
    if (_rewardedVideoEnable)
        _rewardedVideoEnable->SetActive(true);
    if (_rewardedVideoDisabled)
        _rewardedVideoDisabled->SetActive(false);
    if (_rewardedVideoButtonContentGroup)
        _rewardedVideoButtonContentGroup->alpha = 1;
}

void ReduceKeyTimerView::Show(float rewardedTime, std::function<void()> onReduceKeyTimerClick) {
    EventBroadcaster::Broadcast("app_popup_view", {{"name", "rewarded_video_offer"}, {"location", "lobby"}});
    gameObject().SetActive(true);
    // Divides by 3600 and rounds down: 9000 gives "2", and anything from 0 up to 3600 gives "0".
    // The integer cast keeps to_string from printing "2.000000".
    if (_rewardedVideoReduceTime)
        _rewardedVideoReduceTime->SetParameterValue(
            "rewardedTime", std::to_string(static_cast<long long>(std::floor(rewardedTime / 3600))), false);
    // Replaces a callback left from an earlier Show; an empty one is accepted and makes the video
    // button do nothing.
    _onReduceKeyTimerClick = std::move(onReduceKeyTimerClick);
}

void ReduceKeyTimerView::OnRVButtonClick() {
    // Taken before the call, so a second tap finds nothing to start.
    auto callback = std::exchange(_onReduceKeyTimerClick, nullptr);
    if (callback)
        callback();
}

void ReduceKeyTimerView::OnBackButtonClick() {
    Close("close", true);
}

void ReduceKeyTimerView::Close(const std::string& action, bool dismissed) {
    EventBroadcaster::Broadcast("app_popup_close", {{"name", "rewarded_video_offer"},
                                                    {"location", "lobby"},
                                                    {"dismissed", dismissed ? "TRUE" : "FALSE"},
                                                    {"action", action}});
    gameObject().SetActive(false);
    // Releases what the callback captured and keeps a late tap from starting the video after
    // closing.
    _onReduceKeyTimerClick = nullptr;
}
