#pragma once

namespace Talvex::RewardedVideo {

// Triggers of the library's ad mediation.
struct RaveloTriggers {
    static constexpr const char* CHECK_REWARDED_VIDEO_AVAILABLE = "CheckRewardedVideoAvailability";
    // Sent by the intro.
    static constexpr const char* INITIALIZE = "Ravelo_Initialize";
    // Never sent: the mediation lives as long as the app.
    static constexpr const char* DESTROY = "Ravelo_Destroy";
};

} // namespace Talvex::RewardedVideo
