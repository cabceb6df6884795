#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Talvex::Velmora::Internal {

// Carries the library's notifications from its threads to the main thread.
class DispatchQueue {
public:
    using Action = std::function<void()>;

    static DispatchQueue& Instance();

    // Any thread: appends under the lock.
    void ExecuteAsync(Action action);
    // Main thread: takes what is queued under the lock, then runs it outside the lock in order,
    // so an action may queue more (it runs on the next run). Each action runs once; one that
    // fails is logged and the rest still run. Returns how many were taken.
    std::size_t RunQueue();
    std::size_t pending() const;
    // Drops what is queued, for a new run.
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Action> _queue;
};

} // namespace Talvex::Velmora::Internal
