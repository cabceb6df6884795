#pragma once

#include <cstddef>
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

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
};

} // namespace Engine
