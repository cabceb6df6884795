/*
 * Hands closures from posting threads to whichever thread calls Drain, in posting order, with one
 * mutex guarding both the queue and the post count.
 */
#include "engine/MainThreadQueue.h"

#include "engine/Log.h"

#include <exception>

namespace Engine {

void MainThreadQueue::Post(std::function<void()> action) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(action));
        ++_postCount;
    }
    _posted.notify_all();
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard lock(_mutex);
        taken.swap(_queue);
    }
    for (auto& action : taken) {
        // Caught per action, so one that throws a std::exception doesn't stop those behind it; it
        // still counts in the returned total.
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread action failed: ") + e.what());
        }
    }
    return taken.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

std::uint64_t MainThreadQueue::posted() const {
    std::lock_guard lock(_mutex);
    return _postCount;
}

bool MainThreadQueue::WaitForPost(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    // The predicate ignores spurious wake-ups and returns at once if something is already queued.
    return _posted.wait_for(lock, timeout, [this] { return !_queue.empty(); });
}

} // namespace Engine
