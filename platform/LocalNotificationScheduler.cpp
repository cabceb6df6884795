/*
 * Records notification channels, scheduled notifications and cancellations in memory behind one
 * mutex, and sends nothing to a device. A channel must be registered before a send that uses it,
 * or the send is refused. The process-wide instance sits in a slot with its own mutex, created on
 * first use or replaced by Install.
 */
#include "platform/LocalNotificationScheduler.h"

#include <algorithm>
#include <cassert>

namespace Platform {

namespace {
std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<LocalNotificationScheduler>& InstanceSlot() {
    // Never deleted, so the slot isn't destroyed during static teardown at exit.
    static auto* slot = new std::shared_ptr<LocalNotificationScheduler>();
    return *slot;
}
} // namespace

// Callers share ownership, so one that holds the old scheduler can go on using it after Install.
std::shared_ptr<LocalNotificationScheduler> LocalNotificationScheduler::Instance() {
    std::lock_guard lock(InstanceMutex());
    auto& slot = InstanceSlot();
    if (!slot)
        slot = std::make_shared<LocalNotificationScheduler>();
    return slot;
}

void LocalNotificationScheduler::Install(std::shared_ptr<LocalNotificationScheduler> scheduler) {
    assert(scheduler);
    std::lock_guard lock(InstanceMutex());
    InstanceSlot() = std::move(scheduler);
}

void LocalNotificationScheduler::RegisterNotificationChannel(const NotificationChannel& channel) {
    std::lock_guard lock(_mutex);
    // Registering a channel again updates it, as the phone does.
    auto it =
        std::find_if(_channels.begin(), _channels.end(), [&](const auto& c) { return c.Id == channel.Id; });
    if (it != _channels.end())
        *it = channel;
    else
        _channels.push_back(channel);
}

int LocalNotificationScheduler::SendNotification(const std::string& title, const std::string& text,
                                                 std::chrono::system_clock::time_point fireTime,
                                                 const std::string& largeIcon, const std::string& channelId) {
    std::lock_guard lock(_mutex);
    bool known =
        std::any_of(_channels.begin(), _channels.end(), [&](const auto& c) { return c.Id == channelId; });
    int id = 0;
    // Queued ids leave the counter alone: with 7 queued, two sends on a fresh scheduler return 7
    // and then 1.
    if (!_queuedIds.empty()) {
        id = _queuedIds.front();
        _queuedIds.pop_front();
    } else {
        id = _nextId++;
    }
    // The id is drawn before this check, so a refused send uses one up: an unknown channel gives
    // -1, and the next good send gets 2. A queued 0 or -5 is returned as it is.
    if (!known || id <= 0)
        return known ? id : -1;
    _scheduled[id] = LocalNotification{title, text, fireTime, largeIcon, channelId};
    return id;
}

void LocalNotificationScheduler::CancelNotification(int id) {
    std::lock_guard lock(_mutex);
    // Recorded even when nothing is scheduled under the id, and again on each repeat.
    _cancelled.push_back(id);
    _scheduled.erase(id);
}

void LocalNotificationScheduler::CancelAllNotifications() {
    std::lock_guard lock(_mutex);
    // Counted separately; the cleared ids aren't added to the cancelled list.
    ++_cancelAll;
    _scheduled.clear();
}

std::vector<NotificationChannel> LocalNotificationScheduler::channels() const {
    std::lock_guard lock(_mutex);
    return _channels;
}
std::map<int, LocalNotification> LocalNotificationScheduler::scheduled() const {
    std::lock_guard lock(_mutex);
    return _scheduled;
}
std::vector<int> LocalNotificationScheduler::cancelledIds() const {
    std::lock_guard lock(_mutex);
    return _cancelled;
}
int LocalNotificationScheduler::cancelAllCount() const {
    std::lock_guard lock(_mutex);
    return _cancelAll;
}
void LocalNotificationScheduler::QueueIds(std::vector<int> ids) {
    std::lock_guard lock(_mutex);
    // Appends, so ids queued earlier are used first.
    _queuedIds.insert(_queuedIds.end(), ids.begin(), ids.end());
}

} // namespace Platform
