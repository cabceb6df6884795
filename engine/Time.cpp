/*
 * Paces real frames with the steady clock and serves the calendar time from the system clock, or
 * from a fixed value while an override is set.
 */
#include "engine/Time.h"

#include <optional>
#include <thread>

namespace Engine {

RealClock::RealClock() : _start(std::chrono::steady_clock::now()), _nextFrame(_start) {}

double RealClock::BeginFrame() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

// A rate of zero or less means no waiting.
void RealClock::EndFrame(int targetFrameRate) {
    if (targetFrameRate <= 0)
        return;
    auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    // Steps from the previous deadline, not from now, so small oversleeps do not add up. At 30
    // frames per second each step is about 33.3 ms; a deadline already past returns from the sleep
    // at once.
    _nextFrame += frame;
    auto now = std::chrono::steady_clock::now();
    if (_nextFrame < now - frame * 2)
        _nextFrame = now; // fell far behind: do not try to catch up with a burst
    std::this_thread::sleep_until(_nextFrame);
}

namespace {
std::optional<std::chrono::system_clock::time_point>& WallOverride() {
    static std::optional<std::chrono::system_clock::time_point> value;
    return value;
}
} // namespace

std::chrono::system_clock::time_point WallClock::Now() {
    if (WallOverride())
        return *WallOverride();
    return std::chrono::system_clock::now();
}

void WallClock::Override(std::chrono::system_clock::time_point fixed) {
    WallOverride() = fixed;
}
void WallClock::ClearOverride() {
    WallOverride().reset();
}

} // namespace Engine
