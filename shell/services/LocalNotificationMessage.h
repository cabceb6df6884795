#pragma once

#include <string>

namespace Nimbrel::LocalNotification {

// One reminder of the local-notification configuration.
struct LocalNotificationMessage {
    std::string id;
    std::string title;
    std::string iOSSubtitle;
    std::string text;
    float daysToShow = 0;

    bool operator==(const LocalNotificationMessage&) const = default;
};

} // namespace Nimbrel::LocalNotification
