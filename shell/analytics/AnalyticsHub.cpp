/*
 * Forwards an event to the Android library first and then to the social SDK, on the caller's
 * thread. Null parameters stay distinct from an empty list on both paths.
 */
#include "shell/analytics/AnalyticsHub.h"

#include "platform/SocialSdk.h"
#include "shell/analytics/Velmora.h"

#include <optional>

namespace Talvex::Analytics {

void AnalyticsHub::SendEvent(const std::string& eventName, const Parameters* parameters) {
    VelmoraSendEvent(eventName, parameters);
    SocialSendEvent(eventName, parameters);
}

void AnalyticsHub::VelmoraSendEvent(const std::string& eventName, const Parameters* parameters) {
    auto& velmora = Talvex::Velmora::Velmora::Instance();
    if (!parameters) {
        velmora.ExecuteTrigger(eventName);
        return;
    }
    // An empty list still sends the outer key, with no entries under it.
    velmora.ExecuteTrigger(eventName, {{"analyticsbroker", *parameters}});
}

void AnalyticsHub::SocialSendEvent(const std::string& eventName, const Parameters* parameters) {
    if (!useSocialSDK)
        return;
    auto sdk = Platform::SocialSdk::Instance();
    if (!sdk->IsInitialized())
        return;
    // Stays unset for null parameters; an empty list gives a value that is present but empty.
    std::optional<Platform::SocialParameters> values;
    if (parameters)
        values = Platform::SocialParameters(parameters->begin(), parameters->end());
    sdk->LogAppEvent(eventName, std::nullopt, std::move(values));
}

} // namespace Talvex::Analytics
