/*
 * Keeps one rewarded-video request and connects it with the ad library's events. ShowRewardedVideo
 * stores the request and fires its trigger; notifyEvent sorts incoming events to three handlers,
 * which read the attributes they need before acting on them. A will-present event calls back and
 * leaves the request stored, while a finished event removes it before calling back. Both match the
 * request by trigger name. Availability answers go out through a signal and do not touch the
 * request.
 */
#include "shell/services/RewardedVideoHandler.h"

#include "engine/Log.h"
#include "shell/analytics/EventDispatcher.h"
#include "shell/analytics/Velmora.h"
#include "shell/services/RaveloEvents.h"
#include "shell/services/RaveloTriggers.h"

#include <array>

namespace Talvex::RewardedVideo {

namespace {

// Awake and OnDestroy both walk this list, so the two stay in step. An event added here also needs
// a branch in notifyEvent to have an effect.
constexpr std::array<const char*, 3> kObserved = {
    RaveloEvents::ON_CHECK_REWARDED_VIDEO_AVAILABILITY,
    RaveloEvents::WILL_PRESENT_AD,
    RaveloEvents::ON_AD_PRESENTATION_FINISHED,
};

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Reads an event's attributes by type. The first missing or mistyped one is kept; the handler then
// reports the event and runs no callback.
class AttributeReader {
public:
    explicit AttributeReader(const Velmora::VelmoraEvent& event) : _attributes(event.Attributes()) {
        // Setting the error at once also keeps Read from dereferencing an empty optional.
        if (!_attributes)
            _error = "no attributes";
    }

    bool Has(std::string_view key) const { return _attributes && _attributes->Has(key); }
    std::string Text(std::string_view key) {
        return Read(key, &Platform::JsonValue::GetString, std::string());
    }
    bool Flag(std::string_view key) { return Read(key, &Platform::JsonValue::GetBool, false); }
    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }

private:
    // The getter is a pointer to a JsonValue member function whose result holds either a value or
    // an error. After the first failure, later reads return their fallback, so a handler can read
    // several attributes in a row and check failed() once.
    template <class T, class Getter> T Read(std::string_view key, Getter getter, T fallback) {
        if (failed())
            return fallback;
        auto value = ((*_attributes).*getter)(key);
        if (!value) {
            _error = value.error().Message;
            return fallback;
        }
        return *value;
    }

    // Held by reference, not copied, so a reader is meant for use within the handling of one
    // event.
    const std::optional<Platform::JsonValue>& _attributes;
    std::string _error;
};

void ReportUnreadable(const std::string& type, const AttributeReader& reader) {
    Engine::Log::Error("[RewardedVideoHandler] EventType: " + type + " - unreadable: " + reader.error());
}

} // namespace

void RewardedVideoHandler::Awake() {
    auto& dispatcher = Velmora::EventDispatcher::Instance();
    for (const char* type : kObserved)
        dispatcher.AddObserver(type, this);
    _registered = true;
}

void RewardedVideoHandler::OnDestroy() {
    if (!_registered)
        return;
    auto& dispatcher = Velmora::EventDispatcher::Instance();
    for (const char* type : kObserved)
        dispatcher.RemoveObserver(type, this);
    _registered = false;
}

void RewardedVideoHandler::ChekRewardedVideoAvailability() {
    Velmora::Velmora::Instance().ExecuteTrigger(RaveloTriggers::CHECK_REWARDED_VIDEO_AVAILABLE);
}

void RewardedVideoHandler::ShowRewardedVideo(const std::string& triggerName, const std::string& currentScreen,
                                             AdInfo::WillPresent willPresent,
                                             AdInfo::PresentationFinished onPresentationFinished,
                                             AdInfo::PresentationError onPresentationError) {
    // Stored before the trigger fires, so an event raised during ExecuteTrigger already finds the
    // request.
    rewardedVideo = AdInfo{triggerName, currentScreen, std::move(willPresent),
                           std::move(onPresentationFinished), std::move(onPresentationError)};
    Velmora::Velmora::Instance().ExecuteTrigger(triggerName, {{"ravelo", {{"click_source", currentScreen}}}});
}

void RewardedVideoHandler::notifyEvent(const Velmora::VelmoraEvent& event) {
    const std::string& type = event.Type();
    if (type == RaveloEvents::ON_CHECK_REWARDED_VIDEO_AVAILABILITY)
        OnAvailability(event);
    else if (type == RaveloEvents::WILL_PRESENT_AD)
        OnWillPresent(event);
    else if (type == RaveloEvents::ON_AD_PRESENTATION_FINISHED)
        OnPresentationFinished(event);
}

void RewardedVideoHandler::OnAvailability(const Velmora::VelmoraEvent& event) {
    AttributeReader attributes(event);
    bool isAdReady = attributes.Flag("isAdReady");
    if (attributes.failed())
        return ReportUnreadable(event.Type(), attributes);
    Engine::Log::Info("[RewardedVideoHandler] EventType: " + event.Type() +
                      " - isAdReady: " + BoolText(isAdReady));
    if (!OnCheckAdAvailabilityDone.empty())
        OnCheckAdAvailabilityDone.Emit(isAdReady);
}

void RewardedVideoHandler::OnWillPresent(const Velmora::VelmoraEvent& event) {
    AttributeReader attributes(event);
    // The format is read and tested on its own first, so an event for another format is ignored
    // without its remaining attributes being required.
    bool rewarded = attributes.Text("adFormat") == "rewarded";
    if (attributes.failed())
        return ReportUnreadable(event.Type(), attributes);
    if (!rewarded)
        return;
    std::string triggerName = attributes.Text("triggerName");
    bool isAdReady = attributes.Flag("isAdReady");
    // Optional here: a missing placement becomes an empty text, whereas OnPresentationFinished
    // reports it as unreadable.
    std::string adPlacement = attributes.Has("adPlacement") ? attributes.Text("adPlacement") : "";
    if (attributes.failed())
        return ReportUnreadable(event.Type(), attributes);
    Engine::Log::Info("[RewardedVideoHandler] EventType: " + event.Type() + " - triggerName: " + triggerName +
                      " - isAdReady: " + BoolText(isAdReady) + " - adPlacement: " + adPlacement);
    // The request stays pending until its presentation ends.
    if (rewardedVideo && rewardedVideo->triggerName == triggerName && rewardedVideo->willPresent)
        rewardedVideo->willPresent(triggerName, isAdReady);
}

void RewardedVideoHandler::OnPresentationFinished(const Velmora::VelmoraEvent& event) {
    AttributeReader attributes(event);
    bool rewarded = attributes.Text("adFormat") == "rewarded";
    if (attributes.failed())
        return ReportUnreadable(event.Type(), attributes);
    if (!rewarded)
        return;
    std::string triggerName = attributes.Text("triggerName");
    std::string adPlacement = attributes.Text("adPlacement");
    bool presentationSuccess = attributes.Flag("presentationSuccess");
    bool shouldReward = attributes.Flag("shouldReward");
    // An unreadable event returns before the request is touched, so the request stays pending.
    if (attributes.failed())
        return ReportUnreadable(event.Type(), attributes);

    // The branches differ only in the log text; shouldReward is logged on success, the one case in
    // which it is passed on.
    if (presentationSuccess)
        Engine::Log::Info("[RewardedVideoHandler] EventType: " + event.Type() +
                          " - triggerName: " + triggerName + " - shouldReward: " + BoolText(shouldReward) +
                          " - adPlacement: " + adPlacement);
    else
        Engine::Log::Info(
            "[RewardedVideoHandler] EventType: RaveloEvent_OnAdPresentationFinished - triggerName: " +
            triggerName + " - adPlacement: " + adPlacement);

    if (!rewardedVideo)
        return;
    // Ended either way; one for another trigger clears it without calling it.
    AdInfo request = std::move(*rewardedVideo);
    // A moved-from optional still holds a value, so the reset is what ends the request. It comes
    // before the callbacks so that one of them may call ShowRewardedVideo again without its new
    // request being wiped.
    rewardedVideo.reset();
    if (request.triggerName != triggerName)
        return;
    // A successful finish with shouldReward false still calls onPresentationFinished, passing
    // false; a failed one calls only onPresentationError, whatever shouldReward says. Each
    // callback is tested first because calling an empty std::function throws.
    if (presentationSuccess) {
        if (request.onPresentationFinished)
            request.onPresentationFinished(triggerName, shouldReward);
    } else if (request.onPresentationError) {
        request.onPresentationError(triggerName);
    }
}

} // namespace Talvex::RewardedVideo
