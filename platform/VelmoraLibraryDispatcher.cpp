#include "platform/VelmoraLibraryDispatcher.h"

#include "engine/KeepRecent.h"

#include <algorithm>
#include <cassert>

namespace Platform {

VelmoraLibraryDispatcher::VelmoraLibraryDispatcher() : _thread([this] { Run(); }) {}

VelmoraLibraryDispatcher::~VelmoraLibraryDispatcher() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void VelmoraLibraryDispatcher::AddObserver(const std::string& type,
                                           std::shared_ptr<VelmoraLibraryObserver> observer) {
    assert(observer);
    std::lock_guard lock(_mutex);
    auto& list = _observers[type];
    for (auto& known : list)
        if (known->Equals(*observer))
            return;
    list.push_back(std::move(observer));
}

void VelmoraLibraryDispatcher::RemoveObserver(const std::string& type,
                                              const VelmoraLibraryObserver& observer) {
    std::lock_guard lock(_mutex);
    auto it = _observers.find(type);
    if (it == _observers.end())
        return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& known) { return known->Equals(observer); }),
               list.end());
    if (list.empty())
        _observers.erase(it);
}

void VelmoraLibraryDispatcher::PostEvent(const std::string& type, const VelmoraPlainObject* sender) {
    {
        std::lock_guard lock(_mutex);
        _posted.push_back({type, sender ? sender->Id : 0});
        Engine::KeepRecent(_posted, RecordLimit);
        _pending.push_back({type, std::nullopt});
    }
    _wake.notify_all();
}

void VelmoraLibraryDispatcher::Deliver(VelmoraLibraryEvent event) {
    {
        std::lock_guard lock(_mutex);
        _pending.push_back(std::move(event));
    }
    _wake.notify_all();
}

bool VelmoraLibraryDispatcher::WaitUntilIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_mutex);
    return _idle.wait_for(lock, timeout, [this] { return _pending.empty() && !_delivering; });
}

std::vector<VelmoraPostedEvent> VelmoraLibraryDispatcher::postedEvents() const {
    std::lock_guard lock(_mutex);
    return _posted;
}

std::size_t VelmoraLibraryDispatcher::ObserverCount(const std::string& type) const {
    std::lock_guard lock(_mutex);
    auto it = _observers.find(type);
    return it == _observers.end() ? 0 : it->second.size();
}

void VelmoraLibraryDispatcher::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_pending.empty(); });
        if (_stopping)
            return;
        VelmoraLibraryEvent event = std::move(_pending.front());
        _pending.pop_front();
        std::vector<std::shared_ptr<VelmoraLibraryObserver>> targets;
        if (auto it = _observers.find(event.Type); it != _observers.end())
            targets = it->second;
        _delivering = true;
        // Observers run without the lock so they may add or remove observers.
        lock.unlock();
        for (auto& observer : targets) {
            try {
                observer->NotifyEvent(event);
            } catch (...) {
                // One failing observer must not end the library's thread or starve the others.
            }
        }
        targets.clear();
        lock.lock();
        _delivering = false;
        if (_pending.empty())
            _idle.notify_all();
    }
}

} // namespace Platform
