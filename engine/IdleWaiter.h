#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Engine {

class MainThreadQueue;

// For a clock that never waits: holds the frame loop while a frame would have nothing to do but
// wait for the network, until something is posted to the main thread or a bounded wait passes (so a
// missed wake-up costs little). The clock is left alone, so the game's own time is what it would
// have been had the answer come at once. A wait that passes with nothing posted means nothing was on
// its way: the loop then runs freely until something is posted or its frames have timed work again.
class IdleWaiter {
public:
    static constexpr std::chrono::milliseconds DefaultBound{50};
    // Frames that must pass quietly first, so what a frame starts for the next one gets its frame.
    static constexpr int DefaultQuietFrames = 2;

    explicit IdleWaiter(MainThreadQueue& queue, std::chrono::milliseconds bound = DefaultBound,
                        int quietFrames = DefaultQuietFrames);

    // Between two frames. waitsOnTime tells whether the next frame has timed work; it is asked only
    // when nothing was posted since the last call. True when this call waited.
    bool BetweenFrames(const std::function<bool()>& waitsOnTime);

    int waits() const { return _waits; }       // waits that a post ended
    int timeouts() const { return _timeouts; } // waits that passed with nothing posted

private:
    MainThreadQueue& _queue;
    std::chrono::milliseconds _bound;
    int _quietFrames;
    std::uint64_t _lastPosted = 0;
    int _quiet = 0;
    bool _armed = true;
    int _waits = 0;
    int _timeouts = 0;
};

} // namespace Engine
