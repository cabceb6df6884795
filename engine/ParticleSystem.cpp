/*
 * Runs the effect's clock: enabling may start it, Update feeds it frame time, and Advance wraps or
 * stops it at the end.
 */
#include "engine/ParticleSystem.h"

#include "engine/Runtime.h"

#include <cmath>

namespace Engine {

namespace {
constexpr double kEpsilon = 1e-5; // frame deltas are floats
} // namespace

void ParticleSystem::Play() {
    if (_playing)
        return;
    _playing = true;
    _time = 0;
    // Counts starts, not the cycles of a loop.
    ++_playCount;
}

void ParticleSystem::Stop() {
    _playing = false;
    _time = 0;
}

void ParticleSystem::Advance(double seconds) {
    if (!_playing || seconds <= 0)
        return;
    _time += seconds;
    if (_time < duration - kEpsilon)
        return;
    // Carries the overshoot over: duration 2 and time 4.5 give 0.5. A loop without a positive
    // duration stops instead, as fmod by zero gives NaN.
    if (loop && duration > 0)
        _time = std::fmod(_time, static_cast<double>(duration));
    else
        Stop();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::Update() {
    const Time& t = Runtime::Current().time();
    Advance(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

} // namespace Engine
