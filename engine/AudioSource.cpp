/*
 * Simulates playback by counting time. Play and PlayDelayed take the main clip through the phases,
 * Begin records each start, and Update feeds the frame's delta to Advance, which ends waits and
 * clips. One-shots run beside this as a plain list of seconds left. _playing is set whenever the
 * phase is not Stopped, which Begin and Advance rely on.
 */
#include "engine/AudioSource.h"

#include "engine/KeepRecent.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr double kEpsilon = 1e-5; // frame deltas are floats

double Now() {
    return Runtime::Current().time().time;
}
} // namespace

void AudioSource::Play() {
    Stop();
    if (!clip)
        return;
    // Holds the clip that started, so assigning another to clip has no effect on this playback.
    _playing = clip;
    Begin(Now());
}

void AudioSource::PlayDelayed(float seconds) {
    Stop();
    if (!clip)
        return;
    _playing = clip;
    if (seconds <= 0) {
        Begin(Now());
        return;
    }
    _phase = Phase::Waiting;
    _delay = seconds;
}

void AudioSource::Begin(double startedAt) {
    _phase = Phase::Playing;
    _elapsed = 0;
    _history.push_back({_playing->name(), startedAt, volume, false, mute});
    KeepRecent(_history, HistoryLimit);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot on '" + gameObject().name() + "' without a clip");
        return;
    }
    _oneShotsLeft.push_back(oneShot->length());
    _history.push_back({oneShot->name(), Now(), volume * volumeScale, true, mute});
    KeepRecent(_history, HistoryLimit);
}

void AudioSource::Stop() {
    _phase = Phase::Stopped;
    _playing.reset();
    _delay = 0;
    _elapsed = 0;
    _oneShotsLeft.clear();
}

bool AudioSource::isPlaying() const {
    return _phase != Phase::Stopped || !_oneShotsLeft.empty();
}

void AudioSource::Advance(double seconds) {
    if (seconds <= 0)
        return;
    for (auto& left : _oneShotsLeft)
        left -= seconds;
    std::erase_if(_oneShotsLeft, [](double left) { return left <= kEpsilon; });

    double remaining = seconds;
    if (_phase == Phase::Waiting) {
        // A wait of 0.5 s in steps of 0.2 leaves 0.3, then 0.1. The third step ends it with 0.1 to
        // spare, which backdates the start and counts as time already played.
        if (_delay - remaining > kEpsilon) {
            _delay -= remaining;
            return;
        }
        remaining = std::max(0.0, remaining - _delay);
        _delay = 0;
        Begin(Now() - remaining); // when the wait ended within this step
    }
    if (_phase != Phase::Playing)
        return;
    _elapsed += remaining;
    double length = _playing->length();
    if (_elapsed < length - kEpsilon)
        return;
    if (!loop) {
        _phase = Phase::Stopped;
        _playing.reset();
        _elapsed = 0;
    } else if (length > 0) {
        // Keeps the overshoot so that loops don't drift: at length 2, 2.5 becomes 0.5. A zero
        // length skips this, as fmod by zero gives NaN.
        _elapsed = std::fmod(_elapsed, length);
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::WaitsOnTime() const {
    return _phase == Phase::Waiting || (_phase == Phase::Playing && !loop) || !_oneShotsLeft.empty();
}

void AudioSource::Update() {
    Advance(Runtime::Current().time().deltaTime);
}

} // namespace Engine
