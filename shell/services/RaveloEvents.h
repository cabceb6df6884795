#pragma once

namespace Talvex::RewardedVideo {

// The library's ad vocabulary: the events it announces and the analytics names of a rewarded video.
struct RaveloEvents {
    static constexpr const char* ON_CHECK_REWARDED_VIDEO_AVAILABILITY =
        "RaveloEvent_RewardedVideoAvailability";
    static constexpr const char* WILL_PRESENT_AD = "RaveloEvent_WillPresentAd";
    static constexpr const char* ON_AD_PRESENTATION = "RaveloEvent_OnAdPresentation";
    static constexpr const char* ON_AD_PRESENTATION_FINISHED = "RaveloEvent_OnAdPresentationFinished";
    // Handled by the bridge itself.
    static constexpr const char* ON_PRESENT_SCREEN = "BannerEvent_OnPresentScreen";
    static constexpr const char* ON_DISMISS_SCREEN = "BannerEvent_OnDismissScreen";
    // Analytics names; the click is not sent.
    static constexpr const char* ON_RV_START = "ads_rewarded_video_start";
    static constexpr const char* ON_RV_END = "ads_rewarded_video_end";
    static constexpr const char* ON_RV_QUIT = "ads_rewarded_video_quit";
    static constexpr const char* ON_RV_CLICK = "ads_rewarded_video_click";
};

} // namespace Talvex::RewardedVideo
