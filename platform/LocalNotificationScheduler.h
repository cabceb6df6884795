#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string Id;
    std::string Name;
    NotificationImportance Importance = NotificationImportance::Default;
    std::string Description;

    bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
    std::string Title;
    std::string Text;
    std::chrono::system_clock::time_point FireTime;
    std::string LargeIcon;
    std::string ChannelId;

    bool operator==(const LocalNotification&) const = default;
};

// Our stand-in for the phone's local-notification scheduler: channels, notifications scheduled by id,
// cancellation by id or all at once, all recorded. Ids count up from 1 unless a test queues its own.
class LocalNotificationScheduler {
public:
    static std::shared_ptr<LocalNotificationScheduler> Instance();
    static void Install(std::shared_ptr<LocalNotificationScheduler> scheduler);

    // ---- what the game calls
    void RegisterNotificationChannel(const NotificationChannel& channel);
    // The notification's id; 0 or less when the phone refused it (an unknown channel).
    int SendNotification(const std::string& title, const std::string& text,
                         std::chrono::system_clock::time_point fireTime, const std::string& largeIcon,
                         const std::string& channelId);
    void CancelNotification(int id);
    void CancelAllNotifications();

    // ---- what tests read and set
    std::vector<NotificationChannel> channels() const;
    std::map<int, LocalNotification> scheduled() const;
    std::vector<int> cancelledIds() const;
    int cancelAllCount() const;
    // The ids the next sends return, in order; 0 or less makes a send fail.
    void QueueIds(std::vector<int> ids);

private:
    mutable std::mutex _mutex;
    std::vector<NotificationChannel> _channels;
    std::map<int, LocalNotification> _scheduled;
    std::vector<int> _cancelled;
    int _cancelAll = 0;
    std::deque<int> _queuedIds;
    int _nextId = 1;
};

} // namespace Platform
