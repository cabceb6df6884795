#pragma once

#include "engine/Component.h"

#include <string>

namespace Platform {
struct PushOpenedNotification;
struct PushSubscriptionChange;
} // namespace Platform

// Starts the push-notification service on the root scene's first frame and reports the device's push
// token and every opened notification as analytics events.
class PushServiceInitializer : public Engine::Component {
public:
    static constexpr const char* PUSH_PERMISSION_GRANTED = "push_permission_granted";
    static constexpr const char* DEVICE_PUSH_TOKEN = "device_push_token";
    static constexpr const char* PUSH_NOTIFICATION_OPEN = "push_notification_open";
    static constexpr const char* EVENT_TYPE = "event_type";
    static constexpr const char* DEVICE_TOKEN_STRING = "device_token_string";
    static constexpr const char* TOKEN = "token";
    static constexpr const char* ID = "id";
    static constexpr const char* TITLE = "title";
    static constexpr const char* BODY = "body";
    static constexpr const char* DEVICE_TOKEN_RECEIVED = "device_token_received";

    std::string appId;
    bool debug = false;

    void SubscriptionObserver(const Platform::PushSubscriptionChange& change);
    void HandleNotificationOpened(const Platform::PushOpenedNotification& result);

protected:
    void Start() override;
};
