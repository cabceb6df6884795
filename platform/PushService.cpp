/*
 * Models a push-notification service in memory: it keeps consent, permission, start and
 * subscription state under one mutex. Start, consent changes and permission answers may come in
 * any order; each updates its field and then calls SubscribeIfAllowed, which subscribes once all
 * conditions hold. Prompt answers, opened notifications and subscription changes reach their
 * handlers through the runtime's main thread.
 */
#include "platform/PushService.h"

#include "engine/Runtime.h"

#include <cassert>

namespace Platform {

namespace {
std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<PushService>& InstanceSlot() {
    // Allocated once and never deleted, so no destructor runs on the slot at exit.
    static auto* slot = new std::shared_ptr<PushService>();
    return *slot;
}
} // namespace

std::shared_ptr<PushService> PushService::Instance() {
    std::lock_guard lock(InstanceMutex());
    auto& slot = InstanceSlot();
    if (!slot)
        slot = std::make_shared<PushService>();
    return slot;
}

void PushService::Install(std::shared_ptr<PushService> service) {
    assert(service);
    std::lock_guard lock(InstanceMutex());
    InstanceSlot() = std::move(service);
}

// Callers hold the non-recursive _mutex here, so a handler that calls back into the service relies
// on running after that lock is released.
void PushService::Post(std::function<void()> action) {
    Engine::Runtime::Current().mainThread().Post(std::move(action));
}

void PushService::SetRequiresUserPrivacyConsent(bool required) {
    std::unique_lock lock(_mutex);
    _requiresConsent = required;
    SubscribeIfAllowed(lock);
}

void PushService::ProvideUserConsent(bool consent) {
    std::unique_lock lock(_mutex);
    _consentGiven = consent;
    SubscribeIfAllowed(lock);
}

void PushService::SetLogLevel(PushLogLevel logLevel, PushLogLevel visualLogLevel) {
    std::lock_guard lock(_mutex);
    _logLevels = {logLevel, visualLogLevel};
}

void PushService::Start(const std::string& appId, bool autoPrompt, OpenedHandler onOpened) {
    std::unique_lock lock(_mutex);
    _started = true;
    _appId = appId;
    _autoPrompt = autoPrompt;
    _onOpened = std::move(onOpened);
    // Comes last because it reads _started; permission granted before Start takes effect here.
    SubscribeIfAllowed(lock);
}

void PushService::SetInFocusDisplaying(PushInFocusDisplay display) {
    std::lock_guard lock(_mutex);
    _inFocusDisplay = display;
}

void PushService::AddSubscriptionObserver(SubscriptionObserver observer) {
    std::lock_guard lock(_mutex);
    // An observer added after the subscription happened isn't told about it.
    _observers.push_back(std::move(observer));
}

PushPermissionStatus PushService::GetPermissionStatus() const {
    std::lock_guard lock(_mutex);
    return _status;
}

void PushService::PromptForPushNotificationsWithUserResponse(PromptAnswer answer) {
    std::lock_guard lock(_mutex);
    ++_promptCount;
    // The answer waits until AnswerPermissionPrompt. An empty one is stored too and counts as
    // pending.
    _pendingPrompts.push_back(std::move(answer));
}

void PushService::AnswerPermissionPrompt(bool granted) {
    std::unique_lock lock(_mutex);
    _status = granted ? PushPermissionStatus::Authorized : PushPermissionStatus::Denied;
    // Empties the list while taking it, so each answer is delivered once. One call settles all
    // waiting prompts.
    auto answers = std::exchange(_pendingPrompts, {});
    for (auto& answer : answers)
        if (answer)
            Post([answer, granted] { answer(granted); });
    // Runs after the loop, so prompt answers are posted ahead of the subscription change.
    SubscribeIfAllowed(lock);
}

void PushService::OpenNotification(PushOpenedNotification notification) {
    std::lock_guard lock(_mutex);
    // A notification opened before Start, or without a handler, is dropped and not kept for later.
    if (!_started || !_onOpened)
        return;
    Post([handler = _onOpened, notification = std::move(notification)] { handler(notification); });
}

void PushService::SetDeviceToken(std::string token) {
    std::lock_guard lock(_mutex);
    _deviceToken = std::move(token);
}

// The unused lock parameter makes callers show that they already hold _mutex; locking it again
// here would deadlock.
void PushService::SubscribeIfAllowed(std::unique_lock<std::mutex>& /*lock*/) {
    // Consent matters only when required: required=false passes whatever was given, required=true
    // needs consent=true.
    bool consentOk = !_requiresConsent || _consentGiven;
    // The Subscribed check keeps observers from hearing of the same subscription twice.
    if (_subscription.Subscribed || !_started || !consentOk || _status != PushPermissionStatus::Authorized)
        return;
    // Pairs the old state with the new one, which takes the device token as it is at this moment.
    PushSubscriptionChange change{_subscription, {true, _deviceToken}};
    _subscription = change.To;
    // Each posted action owns copies of the observer and the change, so neither depends on the
    // service's fields later.
    for (auto& observer : _observers)
        if (observer)
            Post([observer, change] { observer(change); });
}

bool PushService::requiresUserPrivacyConsent() const {
    std::lock_guard lock(_mutex);
    return _requiresConsent;
}
bool PushService::userConsentGiven() const {
    std::lock_guard lock(_mutex);
    return _consentGiven;
}
std::optional<std::pair<PushLogLevel, PushLogLevel>> PushService::logLevels() const {
    std::lock_guard lock(_mutex);
    return _logLevels;
}
bool PushService::started() const {
    std::lock_guard lock(_mutex);
    return _started;
}
std::string PushService::appId() const {
    std::lock_guard lock(_mutex);
    return _appId;
}
std::optional<bool> PushService::autoPrompt() const {
    std::lock_guard lock(_mutex);
    return _autoPrompt;
}
PushInFocusDisplay PushService::inFocusDisplay() const {
    std::lock_guard lock(_mutex);
    return _inFocusDisplay;
}
int PushService::promptCount() const {
    std::lock_guard lock(_mutex);
    return _promptCount;
}
bool PushService::promptPending() const {
    std::lock_guard lock(_mutex);
    return !_pendingPrompts.empty();
}

} // namespace Platform
