#pragma once

#include "platform/VelmoraLibraryObserver.h"
#include "platform/VelmoraLibraryTypes.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform {

// The library's event dispatcher. Observers are called from the dispatcher's own thread, one
// event at a time in the order the events were queued.
class VelmoraLibraryDispatcher {
public:
    VelmoraLibraryDispatcher();
    ~VelmoraLibraryDispatcher();
    VelmoraLibraryDispatcher(const VelmoraLibraryDispatcher&) = delete;
    VelmoraLibraryDispatcher& operator=(const VelmoraLibraryDispatcher&) = delete;

    // An observer equal to one already registered for the type is not added again.
    void AddObserver(const std::string& type, std::shared_ptr<VelmoraLibraryObserver> observer);
    // After this returns no event queued later reaches the observer; one being delivered may finish.
    void RemoveObserver(const std::string& type, const VelmoraLibraryObserver& observer);
    // An event from the game: recorded, then delivered to the type's observers like the library's own.
    void PostEvent(const std::string& type, const VelmoraPlainObject* sender);
    // An event of the library itself (ads, banners, configuration), delivered from its thread.
    void Deliver(VelmoraLibraryEvent event);

    // Blocks until every event queued before the call was delivered; false on time-out.
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    std::vector<VelmoraPostedEvent> postedEvents() const;
    std::size_t ObserverCount(const std::string& type) const;
    std::thread::id threadId() const { return _thread.get_id(); }

private:
    void Run();

    mutable std::mutex _mutex;
    mutable std::condition_variable _wake;
    mutable std::condition_variable _idle;
    std::deque<VelmoraLibraryEvent> _pending;
    bool _delivering = false;
    bool _stopping = false;
    std::map<std::string, std::vector<std::shared_ptr<VelmoraLibraryObserver>>> _observers;
    static constexpr std::size_t RecordLimit = 512;
    std::vector<VelmoraPostedEvent> _posted; // the latest, up to twice RecordLimit
    std::thread _thread; // started last, once everything it reads exists
};

} // namespace Platform
