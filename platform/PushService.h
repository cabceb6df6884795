#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

enum class PushLogLevel { None = 0, Fatal, Error, Warn, Info, Debug, Verbose };

// How a notification that arrives while the game is in front is shown.
enum class PushInFocusDisplay { None = 0, InAppAlert, Notification };

// The player's answer to the system's permission request: 0 while there is none.
enum class PushPermissionStatus { NotDetermined = 0, Denied = 1, Authorized = 2 };

// A notification the player opened, with the sender's extra data in its order.
struct PushOpenedNotification {
    std::string Id;
    std::string Title;
    std::string Body;
    std::vector<std::pair<std::string, std::string>> AdditionalData;

    bool operator==(const PushOpenedNotification&) const = default;
};

struct PushSubscriptionState {
    bool Subscribed = false;
    std::string PushToken; // empty until subscribed

    bool operator==(const PushSubscriptionState&) const = default;
};

struct PushSubscriptionChange {
    PushSubscriptionState From;
    PushSubscriptionState To;

    bool operator==(const PushSubscriptionChange&) const = default;
};

// Our stand-in for the push-notification service client. It records what the game sets, and subscribes
// the device (issuing its token) only once the service is started, the permission granted and, while
// privacy consent is required, consent given. Callbacks reach the game through the current runtime's
// main-thread queue, as the phone's service calls back from its own threads. Tests answer the permission
// prompt and open notifications.
class PushService : public std::enable_shared_from_this<PushService> {
public:
    using OpenedHandler = std::function<void(const PushOpenedNotification&)>;
    using SubscriptionObserver = std::function<void(const PushSubscriptionChange&)>;
    using PromptAnswer = std::function<void(bool accepted)>;

    static std::shared_ptr<PushService> Instance();
    static void Install(std::shared_ptr<PushService> service);

    // ---- what the game calls
    void SetRequiresUserPrivacyConsent(bool required);
    void ProvideUserConsent(bool consent);
    void SetLogLevel(PushLogLevel logLevel, PushLogLevel visualLogLevel);
    void Start(const std::string& appId, bool autoPrompt, OpenedHandler onOpened);
    void SetInFocusDisplaying(PushInFocusDisplay display);
    void AddSubscriptionObserver(SubscriptionObserver observer);
    PushPermissionStatus GetPermissionStatus() const;
    void PromptForPushNotificationsWithUserResponse(PromptAnswer answer);

    // ---- what tests read
    bool requiresUserPrivacyConsent() const;
    bool userConsentGiven() const;
    std::optional<std::pair<PushLogLevel, PushLogLevel>> logLevels() const;
    bool started() const;
    std::string appId() const;
    std::optional<bool> autoPrompt() const;
    PushInFocusDisplay inFocusDisplay() const;
    int promptCount() const;
    bool promptPending() const;

    // ---- what the phone does
    // The player answers the pending prompt; the answer is posted to the main thread.
    void AnswerPermissionPrompt(bool granted);
    // The player opens a notification; nothing happens before the service is started.
    void OpenNotification(PushOpenedNotification notification);
    // The token the service will issue when the device subscribes.
    void SetDeviceToken(std::string token);

private:
    void SubscribeIfAllowed(std::unique_lock<std::mutex>& lock);
    void Post(std::function<void()> action);

    mutable std::mutex _mutex;
    bool _requiresConsent = true;
    bool _consentGiven = false;
    std::optional<std::pair<PushLogLevel, PushLogLevel>> _logLevels;
    bool _started = false;
    std::string _appId;
    std::optional<bool> _autoPrompt;
    PushInFocusDisplay _inFocusDisplay = PushInFocusDisplay::InAppAlert;
    OpenedHandler _onOpened;
    std::vector<SubscriptionObserver> _observers;
    PushPermissionStatus _status = PushPermissionStatus::NotDetermined;
    std::vector<PromptAnswer> _pendingPrompts;
    int _promptCount = 0;
    PushSubscriptionState _subscription;
    std::string _deviceToken = "device-push-token";
};

} // namespace Platform
