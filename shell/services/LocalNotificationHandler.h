#pragma once

#include "shell/services/LocalNotificationMessage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Nimbrel::LocalNotification {

// Schedules the game's local reminders from the configuration in the title data; each applied
// configuration replaces the reminders scheduled before it.
class LocalNotificationHandler {
public:
    static constexpr const char* kStoredIdsKey = "android_notifications";

    // The application identifier followed by ".notification_channel".
    static std::string channleID();

    // Registers the channel, and when the configuration parses, cancels the old reminders and
    // schedules the new ones. A configuration that does not parse leaves the old ones in place.
    static void Config(std::string_view json);
    static void RegisterAndroidChannel();
    // None (the error logged) when the text is not a valid configuration.
    static std::optional<std::vector<LocalNotificationMessage>> ParseConfig(std::string_view json);
    static void CancelNotifications(const std::vector<LocalNotificationMessage>& messages);
    static void SetNotifications(const std::vector<LocalNotificationMessage>& messages);
};

} // namespace Nimbrel::LocalNotification
