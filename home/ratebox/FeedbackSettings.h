#pragma once

#include <string>

namespace Nimbrel::Scene {

// Where the rate box sends its player: set by the app from its options. The webhook address is a
// bearer credential: it has no built-in value and is never logged; without it no feedback is asked.
struct FeedbackSettings {
    std::string webhookUrl;   // the chat service's incoming webhook; empty: none
    std::string storePageUrl; // the game's page in the store app; empty: nothing opens
};

inline constexpr const char* FeedbackSettingsAsset = "Settings/Feedback";

} // namespace Nimbrel::Scene
