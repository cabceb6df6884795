#pragma once

#include <functional>
#include <string>

namespace Talvex::RewardedVideo {

// One pending rewarded-video request and the requester's callbacks.
struct AdInfo {
    // (trigger name, is ready): the library is about to present, or has no video.
    using WillPresent = std::function<void(const std::string&, bool)>;
    // (trigger name, should reward): the video was shown.
    using PresentationFinished = std::function<void(const std::string&, bool)>;
    // (trigger name): the presentation failed.
    using PresentationError = std::function<void(const std::string&)>;

    std::string triggerName;
    std::string currentScreen;
    WillPresent willPresent;
    PresentationFinished onPresentationFinished;
    PresentationError onPresentationError;

    void Dispose();
};

} // namespace Talvex::RewardedVideo
