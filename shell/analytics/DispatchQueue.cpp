/*
 * Collects actions from many threads in one vector that the main thread swaps out and runs. The
 * lock covers only the vector, never a running action.
 */
#include "shell/analytics/DispatchQueue.h"

#include "engine/Log.h"

#include <exception>
#include <string>

namespace Talvex::Velmora::Internal {

DispatchQueue& DispatchQueue::Instance() {
    // Never destroyed: library threads may still append while the process ends.
    static auto* queue = new DispatchQueue();
    return *queue;
}

void DispatchQueue::ExecuteAsync(Action action) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(action));
}

std::size_t DispatchQueue::RunQueue() {
    std::vector<Action> taken;
    {
        std::lock_guard lock(_mutex);
        taken.swap(_queue);
    }
    for (auto& action : taken) {
        try {
            // An empty action is skipped but still counts in the returned total.
            if (action)
                action();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("DispatchQueue: an action failed: ") + e.what());
        } catch (...) {
            Engine::Log::Error("DispatchQueue: an action failed");
        }
    }
    return taken.size();
}

std::size_t DispatchQueue::pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

void DispatchQueue::Clear() {
    // Declared outside the locked block so the actions are destroyed after the unlock; a captured
    // object's destructor may then use the queue without deadlock.
    std::vector<Action> dropped;
    {
        std::lock_guard lock(_mutex);
        dropped.swap(_queue);
    }
}

} // namespace Talvex::Velmora::Internal
