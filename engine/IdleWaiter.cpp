/*
 * Compares the queue's post count with that of the last call to tell active frames from quiet
 * ones, and blocks only after enough quiet ones.
 */
#include "engine/IdleWaiter.h"

#include "engine/MainThreadQueue.h"

namespace Engine {

IdleWaiter::IdleWaiter(MainThreadQueue& queue, std::chrono::milliseconds bound, int quietFrames)
    : _queue(queue), _bound(bound), _quietFrames(quietFrames), _lastPosted(queue.posted()) {}

bool IdleWaiter::BetweenFrames(const std::function<bool()>& waitsOnTime) {
    const std::uint64_t posted = _queue.posted();
    const bool active = posted != _lastPosted || (waitsOnTime && waitsOnTime());
    _lastPosted = posted;
    if (active) {
        _quiet = 0;
        _armed = true;
        return false;
    }
    // With _quietFrames at 2, the first quiet call stops at 1 < 2 and the second waits.
    if (!_armed || ++_quiet < _quietFrames)
        return false;
    if (_queue.WaitForPost(_bound)) {
        ++_waits;
    } else {
        ++_timeouts;
        _armed = false;
    }
    return true;
}

} // namespace Engine
