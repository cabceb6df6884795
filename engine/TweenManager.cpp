/*
 * Owns the tweens and drives them once per Update. New ones wait in _pending and join _running at
 * the next Update, so callbacks can create tweens during the walk. Tweens taken into a sequence
 * are dropped from the lists and no longer driven here. Killed tweens stay listed until an Update
 * removes them, which is why queries check IsActive.
 */
#include "engine/TweenManager.h"

#include "engine/ShakeTween.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Engine {

namespace {

// A tween with no value of its own: its completion is the whole point.
class CallTween final : public Tween {
public:
    // Zero duration: it finishes in the first update that reaches the end of its delay.
    CallTween(Ease defaultEase, bool ignoreTimeScale) : Tween(0, defaultEase, ignoreTimeScale) {}

protected:
    void Apply(double) override {}
};

bool Matches(const Tween& tween, const void* target) {
    return target != nullptr && tween.Target() == target;
}

} // namespace

TweenManager::~TweenManager() {
    // Callbacks of dying tweens must not run; killing first also lets outstanding handles see the end.
    KillAll();
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    assert(scaledDelta >= 0 && unscaledDelta >= 0);
    for (auto& tween : _pending)
        _running.push_back(std::move(tween));
    _pending.clear();

    // Over a snapshot: callbacks may create (pending) or kill tweens while we go.
    auto snapshot = _running;
    for (auto& tween : snapshot) {
        // Checked at each step, since an earlier callback in this pass may have killed this tween
        // or put it in a sequence.
        if (!tween->IsActive() || tween->InSequence())
            continue;
        double delta = tween->IgnoresTimeScale() ? unscaledDelta : scaledDelta;
        tween->AdvanceTo(tween->Position() + delta);
    }
    std::erase_if(_running, [](const auto& tween) { return !tween->IsActive() || tween->InSequence(); });
}

Tween& TweenManager::Shake(std::function<Vector3()> origin, std::function<void(Vector3)> setter,
                           float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Add(std::make_shared<ShakeTween>(std::move(origin), std::move(setter), duration, strength, vibrato,
                                            randomness, fadeOut, _defaultEase, _defaultIgnoreTimeScale));
}

// The callback never runs inside this call; with delay 0 it runs in the next Update. With delay
// 0.5 and updates of 0.2 it runs in the third. It occupies the OnComplete slot, so setting
// OnComplete on the returned tween replaces it.
Tween& TweenManager::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    assert(callback);
    Tween& tween = Add(std::make_shared<CallTween>(_defaultEase, ignoreTimeScale));
    return tween.SetDelay(delay).OnComplete(std::move(callback));
}

Sequence& TweenManager::CreateSequence() {
    auto sequence = std::make_shared<Sequence>(_defaultEase, _defaultIgnoreTimeScale);
    // Taken before the pointer is moved away; the object itself stays where it is.
    Sequence& result = *sequence;
    Add(std::move(sequence));
    return result;
}

int TweenManager::Kill(const void* target, bool complete) {
    if (target == nullptr)
        return 0;
    return KillMatching([target](const Tween& tween) { return Matches(tween, target); }, complete);
}

int TweenManager::KillOwnedBy(const void* owner) {
    // Tweens without an owner hold null, so a null owner would otherwise match all of them.
    if (owner == nullptr)
        return 0;
    return KillMatching([owner](const Tween& tween) { return tween.Owner() == owner; }, false);
}

// Returns the number of matches killed. A matching sequence counts as one, and its members are not
// visited.
int TweenManager::KillMatching(const std::function<bool(const Tween&)>& matches, bool complete) {
    int killed = 0;
    // Depth first through sequences; a matching sequence goes whole.
    std::function<void(const std::shared_ptr<Tween>&)> visit = [&](const std::shared_ptr<Tween>& tween) {
        if (!tween->IsActive())
            return;
        if (matches(*tween)) {
            tween->Kill(complete);
            ++killed;
            return;
        }
        for (const auto& member : tween->Members())
            visit(member);
    };
    // TopLevel returns a copy, so OnComplete callbacks may add tweens; those are not visited in
    // this call.
    for (const auto& tween : TopLevel())
        visit(tween);
    return killed;
}

int TweenManager::KillAll() {
    // The copy keeps the tweens alive after the lists are cleared. Clearing first means that code
    // run by a kill already sees an empty manager. Kill(false) skips OnComplete.
    auto all = TopLevel();
    _running.clear();
    _pending.clear();
    int killed = 0;
    for (const auto& tween : all) {
        if (tween->IsActive()) {
            tween->Kill(false);
            ++killed;
        }
    }
    return killed;
}

// Unlike Count, this looks inside sequences. A finished member waiting for its sequence's next
// loop does not count, while a tween still in its delay does.
bool TweenManager::IsTweening(const void* target) const {
    if (target == nullptr)
        return false;
    std::function<bool(const Tween&)> visit = [&](const Tween& tween) {
        if (!tween.IsActive() || tween.IsFinished())
            return false;
        if (Matches(tween, target))
            return true;
        auto members = tween.Members();
        return std::any_of(members.begin(), members.end(),
                           [&](const auto& member) { return visit(*member); });
    };
    auto all = TopLevel();
    return std::any_of(all.begin(), all.end(), [&](const auto& tween) { return visit(*tween); });
}

// Includes pending tweens; a sequence counts as one.
int TweenManager::Count() const {
    auto all = TopLevel();
    return static_cast<int>(std::count_if(
        all.begin(), all.end(), [](const auto& tween) { return tween->IsActive() && !tween->InSequence(); }));
}

bool TweenManager::HasEndingTween() const {
    // Walked in place: the frame loop asks this every frame.
    auto ending = [](const std::shared_ptr<Tween>& tween) {
        // SetLoops stores -1 or at least 1, so this leaves out just the endless tweens.
        return tween->IsActive() && !tween->InSequence() && tween->Loops() >= 0;
    };
    return std::any_of(_running.begin(), _running.end(), ending) ||
           std::any_of(_pending.begin(), _pending.end(), ending);
}

// Affects later tweens only, as each one copies the default when created. Ease::Default is refused
// because it stands for this very value.
void TweenManager::SetDefaultEase(Ease ease) {
    assert(ease != Ease::Default);
    _defaultEase = ease;
}

// The reference stays valid after the move because the list now holds the tween. It is not
// advanced before the next Update.
Tween& TweenManager::Add(std::shared_ptr<Tween> tween) {
    Tween& result = *tween;
    _pending.push_back(std::move(tween));
    return result;
}

// Running tweens come first, then pending ones. The tweens are shared, not copied, so callers can
// kill through the result while the lists change.
std::vector<std::shared_ptr<Tween>> TweenManager::TopLevel() const {
    std::vector<std::shared_ptr<Tween>> all;
    all.reserve(_running.size() + _pending.size());
    for (const auto& tween : _running)
        if (!tween->InSequence())
            all.push_back(tween);
    for (const auto& tween : _pending)
        if (!tween->InSequence())
            all.push_back(tween);
    return all;
}

} // namespace Engine
