#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

// Closures posted from any thread, run on the main thread at the start of a frame.
// The queue is swapped out under the lock and run outside it, so a closure may post
// another (which waits for the next drain) without deadlocking.
class MainThreadQueue {
public:
    void Post(std::function<void()> action);
    // Runs what was queued before the call; returns how many ran.
    std::size_t Drain();
    std::size_t pending() const;
    // Every post since the queue was made, so a caller can tell whether any came since it last looked.
    std::uint64_t posted() const;
    // Blocks until something is queued or the time-out passes; true when something is queued.
    // Runs nothing: the next Drain does.
    bool WaitForPost(std::chrono::milliseconds timeout);

private:
    mutable std::mutex _mutex;
    std::condition_variable _posted;
    std::vector<std::function<void()>> _queue;
    std::uint64_t _postCount = 0;
};

} // namespace Engine
