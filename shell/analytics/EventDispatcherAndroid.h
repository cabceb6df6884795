#pragma once

#include "engine/Application.h"
#include "platform/VelmoraLibraryObserver.h"
#include "shell/analytics/EventDispatcher.h"
#include "shell/analytics/VelmoraLogger.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {
class VelmoraLibrary;
class VelmoraLibraryDispatcher;
struct VelmoraPlainObject;
} // namespace Platform

namespace Talvex::Velmora::Internal {

// The dispatcher over the library's: one proxy per (observer, event type) registered with the
// library; notifications cross to the main thread through DispatchQueue. Banner events also pause
// the game while a full-screen banner shows and restore the scale and the screen orientation after it,
// at its dismissal or, when that never comes, at the end of the ad's presentation.
class EventDispatcherAndroid : public EventDispatcher {
public:
    // The library-side proxy of one game observer for one event type.
    class EventObserver : public Platform::VelmoraLibraryObserver,
                          public std::enable_shared_from_this<EventObserver> {
    public:
        EventObserver(IEventObserver* observer, std::string observedEvent,
                      std::shared_ptr<VelmoraLogger> logger);

        // On a library thread: logs and queues the delivery.
        void NotifyEvent(const Platform::VelmoraLibraryEvent& event) override;
        const std::string& observedEvent() const { return _observedEvent; }
        // Main thread: deliveries still queued are dropped, so a removed observer is never called.
        void Detach() { _detached = true; }

    private:
        void Deliver(const Platform::VelmoraLibraryEvent& event);

        std::shared_ptr<VelmoraLogger> _logger;
        IEventObserver* _observer;
        std::string _observedEvent;
        bool _detached = false; // main thread only
    };

    explicit EventDispatcherAndroid(const std::shared_ptr<Platform::VelmoraLibrary>& library);
    ~EventDispatcherAndroid() override;

    void AddObserver(const std::string& eventType, IEventObserver* observer) override;
    void RemoveObserver(const std::string& eventType, IEventObserver* observer) override;
    void PostEvent(const std::string& eventType) override;

    std::size_t ObserverCount(const std::string& eventType);

    // Taken when the dispatcher is made, then by the banner and ad events.
    static float currentTimeScale;
    static Engine::ScreenOrientation currentOrientation;
    // A banner is on screen: a second presentation must not save the paused scale.
    static bool bannerShown;

private:
    std::shared_ptr<Platform::VelmoraLibraryDispatcher> _nativeEventDispatcher;
    std::shared_ptr<const Platform::VelmoraPlainObject> _dispatchingObject;
    std::mutex _eventObserversLock;
    std::map<std::string, std::vector<IEventObserver*>> _eventObservers;
    std::map<IEventObserver*, std::vector<std::shared_ptr<EventObserver>>> _observerMapping;
};

} // namespace Talvex::Velmora::Internal
