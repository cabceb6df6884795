#include "engine/MainThreadQueue.h"

#include "engine/Log.h"

#include <exception>

namespace Engine {

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard lock(_mutex);
        taken.swap(_queue);
    }
    for (auto& action : taken) {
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

} // namespace Engine
