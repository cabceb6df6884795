#pragma once

#include <string>

namespace Talvex::Velmora {

class IEventObserver;

// Registers game observers for the library's events and posts events to the library.
class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;

    // Made on first use in a run, after the bridge.
    static EventDispatcher& Instance();

    // The observer is not owned; it must remove itself before it goes away.
    virtual void AddObserver(const std::string& eventType, IEventObserver* observer) = 0;
    virtual void RemoveObserver(const std::string& eventType, IEventObserver* observer) = 0;
    virtual void PostEvent(const std::string& eventType) = 0;
};

} // namespace Talvex::Velmora
