#pragma once

#include <chrono>

namespace Engine {

enum class TimeBase {
    Scaled,   // game time: stops at time scale 0
    Unscaled, // frame time that ignores the time scale
    Real      // the clock's own time since start
};

// The frame's view of time, read by game code through Runtime::time().
struct Time {
    double time = 0;                   // scaled seconds since start
    double unscaledTime = 0;           // unscaled seconds since start
    double realtimeSinceStartup = 0;   // the clock's seconds since start
    float deltaTime = 0;               // scaled seconds of this frame
    float unscaledDeltaTime = 0;       // unscaled seconds of this frame
    float timeScale = 1;               // 0 freezes game time only
    float maximumDeltaTime = 1.0f / 3; // a long stall counts as at most this much game time
    long long frameCount = 0;
    int targetFrameRate = 30;

    double Now(TimeBase base) const {
        switch (base) {
        case TimeBase::Scaled:
            return time;
        case TimeBase::Unscaled:
            return unscaledTime;
        case TimeBase::Real:
            return realtimeSinceStartup;
        }
        return time;
    }
};

// Where frame time comes from: tests advance it by hand, the app reads the wall clock.
class Clock {
public:
    virtual ~Clock() = default;
    // Called at the start of each frame: seconds since the clock started.
    virtual double BeginFrame() = 0;
    // Called after a frame so a real clock can wait for the next one.
    virtual void EndFrame(int /*targetFrameRate*/) {}
};

// Advances a fixed step every frame and never waits, so a test runs as fast as it can
// while every delay and tween sees exact frame times. Advance() simulates a stall.
class ManualClock : public Clock {
public:
    explicit ManualClock(double step = 1.0 / 30) : _step(step) {}
    double BeginFrame() override { return _now += _step; }
    void Advance(double seconds) { _now += seconds; }
    void SetStep(double step) { _step = step; }
    double step() const { return _step; }
    double now() const { return _now; }

private:
    double _step;
    double _now = 0;
};

// The wall clock, pacing frames to the target frame rate.
class RealClock : public Clock {
public:
    RealClock();
    double BeginFrame() override;
    void EndFrame(int targetFrameRate) override;

private:
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _nextFrame;
};

// The device's local wall clock, replaceable in tests.
class WallClock {
public:
    static std::chrono::system_clock::time_point Now();
    static void Override(std::chrono::system_clock::time_point fixed);
    static void ClearOverride();
};

} // namespace Engine
