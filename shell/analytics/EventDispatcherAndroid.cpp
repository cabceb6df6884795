/*
 * Connects game observers to the library's event dispatcher through one proxy per observer and
 * event type. The library calls a proxy on its own thread; the proxy queues the event, and the
 * main thread later runs Deliver, which adjusts time scale and screen orientation for ads before
 * telling the observer. Those adjustments happen only as part of a delivery, so an event type
 * nobody registered for causes none. The saved time scale, orientation and banner flag are static,
 * shared by all proxies and reset when a dispatcher is made.
 */
#include "shell/analytics/EventDispatcherAndroid.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/JsonValue.h"
#include "platform/VelmoraLibrary.h"
#include "shell/analytics/DispatchQueue.h"
#include "shell/analytics/IEventObserver.h"
#include "shell/analytics/LoggerAndroid.h"
#include "shell/analytics/VelmoraEvent.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <sstream>

namespace Talvex::Velmora::Internal {

// The scale to return to after a banner, not necessarily the one in force now.
float EventDispatcherAndroid::currentTimeScale = 1;
Engine::ScreenOrientation EventDispatcherAndroid::currentOrientation = Engine::ScreenOrientation::Portrait;
bool EventDispatcherAndroid::bannerShown = false;

namespace {
constexpr const char* BannerPresentScreen = "BannerEvent_OnPresentScreen";
constexpr const char* BannerDismissScreen = "BannerEvent_OnDismissScreen";
constexpr const char* BannerAdsResult = "BannerEvent_AdsResult";
constexpr const char* AdPresentationFinished = "RaveloEvent_OnAdPresentationFinished";

// As the engine writes a float: "1", "0.5".
std::string FloatText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Trimmed(std::string text) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    // Text made only of spaces becomes empty in this first erase, and the second then has nothing
    // to remove.
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// The attribute's text form read as a boolean; missing or unreadable is false.
bool ReadFlag(const Platform::JsonValue& attributes, std::string_view key) {
    auto value = attributes.Find(key);
    if (!value)
        return false;
    // Accepts both forms: the JSON boolean true dumps as "true", and the string " True " ends up
    // the same after trimming and lowering. The number 1 dumps as "1" and reads as false.
    std::string text = value->IsString() ? value->AsString().value() : value->Dump();
    text = Trimmed(std::move(text));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}
} // namespace

// ---------------------------------------------------------------- proxy

EventDispatcherAndroid::EventObserver::EventObserver(IEventObserver* observer, std::string observedEvent,
                                                     std::shared_ptr<VelmoraLogger> logger)
    : _logger(std::move(logger)), _observer(observer), _observedEvent(std::move(observedEvent)) {
    assert(_observer && _logger);
}

void EventDispatcherAndroid::EventObserver::NotifyEvent(const Platform::VelmoraLibraryEvent& event) {
    // Only the log and the append happen on the library's thread.
    _logger->Verbose("EventObserver {0} notified of {1}", {ToString(), event.Type});
    // The queued action owns the proxy and a copy of the event, so both outlive the library's call
    // and a removal made before the action runs.
    DispatchQueue::Instance().ExecuteAsync([self = shared_from_this(), event] { self->Deliver(event); });
}

void EventDispatcherAndroid::EventObserver::Deliver(const Platform::VelmoraLibraryEvent& event) {
    // Drops an event that was queued before its observer was removed; the observer may no longer
    // exist.
    if (_detached)
        return;
    auto& runtime = Engine::Runtime::Current();
    auto& app = runtime.application();
    const std::string& type = event.Type;

    if (type == BannerPresentScreen) {
        Engine::Log::Info("Banner Present - Will change TimeScale to 0");
        // Saves the scale once per banner, since each registered observer brings its own delivery.
        // With two observers and a scale of 1, the first delivery saves 1 and sets 0; the second
        // would otherwise save that 0, and the dismissal would leave the game frozen.
        if (!bannerShown)
            currentTimeScale = runtime.time().timeScale;
        bannerShown = true;
        runtime.SetTimeScale(0);
    } else if (type == BannerDismissScreen) {
        Engine::Log::Info("Banner Dismiss - Will change TimeScale to " + FloatText(currentTimeScale));
        // Repeating this for a second observer is harmless, as the saved values are not changed
        // here.
        runtime.SetTimeScale(currentTimeScale);
        bannerShown = false;
        Engine::Log::Info(std::string("Banner Dismiss - Will change ScreenOrientation to ") +
                          Engine::ScreenOrientationName(currentOrientation));
        app.orientation = currentOrientation;
    } else if (type == AdPresentationFinished && bannerShown) {
        // The ad is over: a banner whose dismissal never comes must not keep the game frozen.
        Engine::Log::Info("Ad Finished - Will change TimeScale to " + FloatText(currentTimeScale));
        runtime.SetTimeScale(currentTimeScale);
        bannerShown = false;
        app.orientation = currentOrientation;
    }

    std::optional<Platform::JsonValue> attributes;
    // Text that does not parse, or is not an object, leaves the attributes unset; the observer is
    // still notified.
    if (event.JsonAttributes) {
        if (auto parsed = Platform::JsonValue::Parse(*event.JsonAttributes); parsed && parsed->IsObject())
            attributes = std::move(*parsed);
    }
    VelmoraEvent velmoraEvent(type, attributes);

    // Tests the raw text, so unreadable attributes still save the orientation but do not switch
    // it. Starting in Portrait with two observers and a ready ad, the first delivery saves
    // Portrait and turns on rotation; the second finds AutoRotation and keeps Portrait saved.
    if (event.JsonAttributes && type == BannerAdsResult) {
        // Automatic rotation is ours, set for the ad; saving it would make the dismissal keep it.
        if (app.orientation != Engine::ScreenOrientation::AutoRotation)
            currentOrientation = app.orientation;
        if (attributes && ReadFlag(*attributes, "isAdReady")) {
            Engine::Log::Info(std::string("AdsResult - Will change ScreenOrientation to ") +
                              Engine::ScreenOrientationName(Engine::ScreenOrientation::AutoRotation));
            app.orientation = Engine::ScreenOrientation::AutoRotation;
        }
    }

    // Comes last, so the observer sees the time scale and orientation already changed. No
    // dispatcher lock is held here, which lets it add or remove observers from inside the call.
    _observer->notifyEvent(velmoraEvent);
}

// ---------------------------------------------------------------- dispatcher

EventDispatcherAndroid::EventDispatcherAndroid(const std::shared_ptr<Platform::VelmoraLibrary>& library)
    : _nativeEventDispatcher(library->GetDispatcher()), _dispatchingObject(library->CreatePlainObject()) {
    auto& runtime = Engine::Runtime::Current();
    // Starting values for a dismissal that arrives before any banner or ad result has saved its
    // own.
    currentTimeScale = runtime.time().timeScale;
    currentOrientation = runtime.application().orientation;
    bannerShown = false;
}

EventDispatcherAndroid::~EventDispatcherAndroid() {
    // Only when a run ends: nothing registered for it may hear the library again.
    for (auto& [observer, proxies] : _observerMapping)
        for (auto& proxy : proxies) {
            // Detaching covers events already queued, which removal from the library cannot take
            // back.
            proxy->Detach();
            _nativeEventDispatcher->RemoveObserver(proxy->observedEvent(), *proxy);
        }
}

void EventDispatcherAndroid::AddObserver(const std::string& eventType, IEventObserver* observer) {
    assert(observer);
    std::lock_guard lock(_eventObserversLock);
    auto& observers = _eventObservers[eventType];
    // Adding the same pair twice has no effect, so an observer gets one proxy per event type.
    if (std::find(observers.begin(), observers.end(), observer) != observers.end())
        return;
    observers.push_back(observer);
    // Must be owned by a shared_ptr, because NotifyEvent calls shared_from_this.
    auto proxy = std::make_shared<EventObserver>(observer, eventType, LoggerAndroid::For("EventObserver"));
    _observerMapping[observer].push_back(proxy);
    _nativeEventDispatcher->AddObserver(eventType, proxy);
}

void EventDispatcherAndroid::RemoveObserver(const std::string& eventType, IEventObserver* observer) {
    std::lock_guard lock(_eventObserversLock);
    auto list = _eventObservers.find(eventType);
    if (list == _eventObservers.end())
        return;
    auto& observers = list->second;
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
    // Ends the life of the list that observers refers to, so it must not be used below.
    if (observers.empty())
        _eventObservers.erase(list);

    auto mapping = _observerMapping.find(observer);
    if (mapping == _observerMapping.end())
        return;
    auto& proxies = mapping->second;
    // The first match is enough, as AddObserver allows one proxy per observer and type.
    auto proxy = std::find_if(proxies.begin(), proxies.end(),
                              [&](const auto& p) { return p->observedEvent() == eventType; });
    if (proxy == proxies.end())
        return;
    (*proxy)->Detach();
    // Needs the proxy, so it goes before the erase that invalidates the iterator.
    _nativeEventDispatcher->RemoveObserver(eventType, **proxy);
    proxies.erase(proxy);
    // Drops the observer's entry once its last event type is gone, so no key is left for an
    // observer that may be destroyed.
    if (proxies.empty())
        _observerMapping.erase(mapping);
}

void EventDispatcherAndroid::PostEvent(const std::string& eventType) {
    _nativeEventDispatcher->PostEvent(eventType, _dispatchingObject.get());
}

std::size_t EventDispatcherAndroid::ObserverCount(const std::string& eventType) {
    std::lock_guard lock(_eventObserversLock);
    // Uses find because operator[] would add an empty list for an unknown type.
    auto it = _eventObservers.find(eventType);
    return it == _eventObservers.end() ? 0 : it->second.size();
}

} // namespace Talvex::Velmora::Internal
