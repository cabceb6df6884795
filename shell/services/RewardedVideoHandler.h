#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"
#include "shell/analytics/IEventObserver.h"
#include "shell/services/AdInfo.h"

#include <optional>
#include <string>

namespace Talvex::RewardedVideo {

// The game's front end to the library's rewarded videos: availability, one pending request, and the
// library's ad events turned into the requester's callbacks. Notified on the main thread.
class RewardedVideoHandler : public Engine::Component, public Velmora::IEventObserver {
public:
    std::optional<AdInfo> rewardedVideo; // the pending request
    Engine::Signal<bool> OnCheckAdAvailabilityDone;

    // The answer comes later through OnCheckAdAvailabilityDone.
    void ChekRewardedVideoAvailability();
    // Replaces any pending request without notice.
    void ShowRewardedVideo(const std::string& triggerName, const std::string& currentScreen,
                           AdInfo::WillPresent willPresent,
                           AdInfo::PresentationFinished onPresentationFinished,
                           AdInfo::PresentationError onPresentationError);

    void notifyEvent(const Velmora::VelmoraEvent& event) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAvailability(const Velmora::VelmoraEvent& event);
    void OnWillPresent(const Velmora::VelmoraEvent& event);
    void OnPresentationFinished(const Velmora::VelmoraEvent& event);

    bool _registered = false;
};

} // namespace Talvex::RewardedVideo
