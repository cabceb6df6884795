/*
 * Turns a position in seconds into calls to Begin, Apply and ApplyStart. The driver passes growing
 * positions to AdvanceTo, which handles delay, loops and the end; FinishNow is the shared ending
 * for natural completion and Kill(true). Callbacks and overrides may kill the tween, so the state
 * is checked again after such calls.
 */
#include "engine/Tween.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace Engine {

Tween::Tween(double duration, Ease defaultEase, bool ignoreTimeScale)
    : _duration(duration), _defaultEase(defaultEase), _ease(defaultEase), _ignoreTimeScale(ignoreTimeScale) {
    assert(duration >= 0);
    assert(defaultEase != Ease::Default);
}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    _ease = ease == Ease::Default ? _defaultEase : ease;
    _easeSet = true;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    assert(seconds >= 0);
    // A delay changed after time has passed would shift the position already played.
    assert(!_begun && _position == 0);
    _delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    assert(loops >= -1);
    _loops = loops == 0 ? 1 : loops;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    _ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    _target = target;
    return *this;
}

Tween& Tween::SetOwner(const void* owner) {
    _owner = owner;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_killed)
        return;
    if (complete && !_finished)
        FinishNow();
    else if (!complete)
        _completionCancelled = true; // matters when killed from the last OnUpdate
    MarkKilled();
}

// For example, delay 1, duration 2 and 3 loops give 7 seconds.
double Tween::Span() const {
    assert(_loops >= 1);
    return _delay + _duration * _loops;
}

void Tween::AdvanceTo(double position) {
    if (_killed || _finished)
        return;
    assert(position >= _position);
    _position = position;
    // While the delay lasts nothing is applied and OnUpdate stays silent.
    if (position < _delay)
        return;
    if (!_begun) {
        _begun = true;
        Begin();
        if (_killed || _finished)
            return;
    }
    double played = position - _delay;
    if (_duration <= 0) {
        assert(_loops != -1); // a zero-length endless loop would never yield
        FinishNow();
        return;
    }
    if (_loops != -1 && played >= _duration * _loops) {
        FinishNow();
        return;
    }
    // Duration 2, delay 1, position 4: played is 3, so loop 1 at time 1. Coming from loop 0 this
    // applies 2, restarts, then applies 1, so the overshoot is carried over.
    auto loop = static_cast<std::int64_t>(std::floor(played / _duration));
    if (loop > _loop) {
        // Close the loop in progress exactly, then restart; loops skipped by a long frame are not replayed.
        Apply(_duration);
        if (_killed || _finished)
            return;
        _loop = loop;
        ApplyStart();
        if (_killed || _finished)
            return;
    }
    Apply(played - static_cast<double>(loop) * _duration);
    if (_killed || _finished)
        return;
    if (_onUpdate) {
        // Runs a copy, so the callback can replace the stored function while it is executing.
        auto callback = _onUpdate;
        callback();
    }
}

// Leaves _begun set, so the next run does not call Begin again and keeps the first start values.
void Tween::Rewind() {
    if (_begun)
        ApplyStart();
    _position = 0;
    _loop = 0;
    _finished = false;
}

void Tween::FinishNow() {
    // Completing a tween during its delay still needs its start values read first.
    if (!_begun) {
        _begun = true;
        Begin();
        if (_killed || _finished)
            return;
    }
    Apply(_duration);
    if (_killed || _finished)
        return;
    // Set before the callbacks, so a Kill(true) from inside them does not finish the tween a
    // second time.
    _finished = true;
    if (_onUpdate) {
        auto callback = _onUpdate;
        callback();
    }
    if (_onComplete && !_completionCancelled) {
        auto callback = _onComplete;
        callback();
    }
    // A sequence keeps its finished members for its next loop; it kills them when it ends.
    if (!_inSequence)
        MarkKilled();
}

void Tween::MarkKilled() {
    if (_killed)
        return;
    // Set before OnKilled, so a nested kill returns early.
    _killed = true;
    OnKilled();
}

} // namespace Engine
