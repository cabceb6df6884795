#pragma once

#include "shell/analytics/EventBroadcaster.h"

#include <string>

namespace Talvex::Analytics {

// Fans analytics events out to the maker's Android library and, when switched on, the social SDK.
// Parameters are null for an event without them.
class AnalyticsHub {
public:
    using Parameters = EventBroadcaster::Parameters;

    // Off until the login road reads it from the title data.
    static inline bool useSocialSDK = false;

    static void SendEvent(const std::string& eventName, const Parameters* parameters);
    // A trigger named as the event; with parameters, its data is "analyticsbroker" -> parameters.
    static void VelmoraSendEvent(const std::string& eventName, const Parameters* parameters);
    // Only with useSocialSDK and an initialised SDK: an app event with no value.
    static void SocialSendEvent(const std::string& eventName, const Parameters* parameters);
};

} // namespace Talvex::Analytics
