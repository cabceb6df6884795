#pragma once

#include "engine/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Sequence;
class TweenManager;

// One animation driven by the tween manager, or by the sequence it was added to. Created only through
// TweenManager; the reference it hands out is for configuring at once (keep a TweenHandle across frames).
// Time runs on one base: the game's scaled time, or unscaled time with SetUpdate(true).
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Ease::Default means the manager's default ease at the time the tween was created.
    Tween& SetEase(Ease ease);
    // Seconds of the tween's own time base before it starts; counted once, not per loop.
    Tween& SetDelay(float seconds);
    // Number of plays, each restarting from the start value; -1 plays until killed. 0 counts as 1.
    Tween& SetLoops(int loops);
    // true: runs on unscaled time, unaffected by the time scale. Ignored inside a sequence.
    Tween& SetUpdate(bool ignoreTimeScale);
    // The object or component animated, for TweenManager::Kill and IsTweening.
    Tween& SetTarget(const void* target);
    // Who started the tween, for TweenManager::KillOwnedBy: a screen that animates objects outliving it
    // (a top bar, a shared overlay) stops only its own tweens when it goes. A component owner also stops
    // them when it is destroyed.
    Tween& SetOwner(const void* owner);
    // Runs once, after the end value has been set.
    Tween& OnComplete(std::function<void()> callback);
    // Runs after every application of a new value.
    Tween& OnUpdate(std::function<void()> callback);

    // Stops the tween; with complete it first jumps to its end value and runs OnComplete. Safe at any time,
    // also from the tween's own callbacks; a second call does nothing.
    void Kill(bool complete = false);

    // False once killed or, outside a sequence, finished.
    bool IsActive() const { return !_killed; }
    float Duration() const { return static_cast<float>(_duration); }
    float Delay() const { return static_cast<float>(_delay); }
    int Loops() const { return _loops; }
    Ease GetEase() const { return _ease; }
    bool IgnoresTimeScale() const { return _ignoreTimeScale; }
    const void* Target() const { return _target; }
    const void* Owner() const { return _owner; }

protected:
    Tween(double duration, Ease defaultEase, bool ignoreTimeScale);

    // Called once, when the delay has passed: read start values here.
    virtual void Begin() {}
    // Show the state at loopTime in [0, Duration()]; loopTime == Duration() must give the exact end.
    virtual void Apply(double loopTime) = 0;
    // Back to the start state, for a restarting loop; only called after Begin.
    virtual void ApplyStart() {}
    virtual void OnKilled() {}
    // The tweens this one drives, for kills and queries by target.
    virtual std::vector<std::shared_ptr<Tween>> Members() const { return {}; }

    bool EaseWasSet() const { return _easeSet; }
    bool HasBegun() const { return _begun; }
    bool IsFinished() const { return _finished; }
    bool InSequence() const { return _inSequence; }
    // Delay plus every loop; only for a finite number of loops.
    double Span() const;
    // Moves to position seconds since the tween was started, delay included; never backwards.
    void AdvanceTo(double position);
    // Resets the play state to its start, keeping the start values read by Begin.
    void Rewind();
    void SetDuration(double seconds) { _duration = seconds; }
    double Length() const { return _duration; }

private:
    friend class Sequence;
    friend class TweenManager;

    void FinishNow();
    void MarkKilled();
    double Position() const { return _position; }

    double _duration = 0;
    Ease _defaultEase = Ease::Linear;
    Ease _ease = Ease::Linear;
    double _delay = 0;
    double _position = 0;
    std::int64_t _loop = 0;
    int _loops = 1;
    const void* _target = nullptr;
    const void* _owner = nullptr;
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
    bool _ignoreTimeScale = false;
    bool _easeSet = false;
    bool _begun = false;
    bool _finished = false;
    bool _killed = false;
    bool _completionCancelled = false;
    bool _inSequence = false;
};

} // namespace Engine
