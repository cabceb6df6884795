/*
 * Starts the push service and forwards what it reports to analytics. Start registers two
 * callbacks, one for opened notifications and one for subscription changes; each leads to a member
 * function that builds the parameters and hands them to Send. Send passes the same event to two
 * analytics calls.
 */
#include "shell/services/PushServiceInitializer.h"

#include "engine/Object.h"
#include "platform/PushService.h"
#include "shell/analytics/AnalyticsHub.h"

using Talvex::Analytics::AnalyticsHub;

namespace {
void Send(const std::string& name, const AnalyticsHub::Parameters& parameters) {
    AnalyticsHub::VelmoraSendEvent(name, &parameters);
    AnalyticsHub::SocialSendEvent(name, &parameters);
}
} // namespace

void PushServiceInitializer::Start() {
    auto service = Platform::PushService::Instance();
    // Privacy consent stays required: the service issues no token and collects nothing until the player
    // has agreed to notifications.
    if (debug)
        service->SetLogLevel(Platform::PushLogLevel::Info, Platform::PushLogLevel::Info);
    // The callbacks can run long after Start has returned, so they capture a Ref and do nothing
    // once it no longer yields the object.
    Engine::Ref<PushServiceInitializer> self(this);
    service->Start(appId, false, [self](const Platform::PushOpenedNotification& result) {
        if (auto* initializer = self.get())
            initializer->HandleNotificationOpened(result);
    });
    service->SetInFocusDisplaying(Platform::PushInFocusDisplay::Notification);
    service->AddSubscriptionObserver([self](const Platform::PushSubscriptionChange& change) {
        if (auto* initializer = self.get())
            initializer->SubscriptionObserver(change);
    });
}

void PushServiceInitializer::SubscriptionObserver(const Platform::PushSubscriptionChange& change) {
    // Changes to the unsubscribed state are dropped; a subscription sends two events that carry
    // the same token under different keys.
    if (!change.To.Subscribed)
        return;
    // The token goes to analytics only, never to the log.
    const std::string& token = change.To.PushToken;
    Send(DEVICE_PUSH_TOKEN, {{EVENT_TYPE, DEVICE_TOKEN_RECEIVED}, {DEVICE_TOKEN_STRING, token}});
    Send(PUSH_PERMISSION_GRANTED, {{TOKEN, token}});
}

void PushServiceInitializer::HandleNotificationOpened(const Platform::PushOpenedNotification& result) {
    // The three fixed parameters come first, then the additional data in its own order. An
    // additional entry that is also keyed "id" is appended, not merged.
    AnalyticsHub::Parameters parameters{{ID, result.Id}, {TITLE, result.Title}, {BODY, result.Body}};
    for (const auto& entry : result.AdditionalData)
        parameters.push_back(entry);
    Send(PUSH_NOTIFICATION_OPEN, parameters);
}
