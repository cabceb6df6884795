#pragma once

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/ValueTween.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

// Runs every tween of one engine runtime. The runtime calls Update once per frame at its tween step.
// A tween created at any point starts at the next Update (one created inside a tween's callback waits for
// the following one); its start value is read then, after its delay.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float scaledDelta, float unscaledDelta);

    // T is float, Vector2, Vector3 or Color. The start is read through getter when the tween starts.
    template <class T>
    Tween& To(std::type_identity_t<std::function<T()>> getter,
              std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    template <class T>
    Tween& FromTo(T start, std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

    // Position shake around the origin read when it starts; see ShakeTween.
    Tween& Shake(std::function<Vector3()> origin, std::function<void(Vector3)> setter, float duration,
                 Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    // Runs callback once delay seconds have passed on the named time base.
    Tween& DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale);
    Sequence& CreateSequence();

    // Kills the tweens of target, also inside sequences (the sequence runs on without them); with complete
    // each jumps to its end and runs OnComplete first. Returns how many were killed.
    int Kill(const void* target, bool complete = false);
    // Kills the tweens that owner started (Tween::SetOwner), also inside sequences, without completing
    // them; tweens of the same targets started by others run on. Returns how many were killed.
    int KillOwnedBy(const void* owner);
    // Kills every tween without completing it; returns how many.
    int KillAll();
    bool IsTweening(const void* target) const;
    // Live tweens outside sequences.
    int Count() const;
    // Whether a live tween will end by itself; one that loops until killed does not.
    bool HasEndingTween() const;

    // The ease of tweens that name none, read when a tween is created. Starts as Linear.
    void SetDefaultEase(Ease ease);
    Ease DefaultEase() const { return _defaultEase; }
    // Whether new tweens run on unscaled time, read when a tween is created. Starts false.
    void SetDefaultIgnoreTimeScale(bool ignoreTimeScale) { _defaultIgnoreTimeScale = ignoreTimeScale; }
    bool DefaultIgnoreTimeScale() const { return _defaultIgnoreTimeScale; }

private:
    template <class T>
    static constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                                       std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

    Tween& Add(std::shared_ptr<Tween> tween);
    int KillMatching(const std::function<bool(const Tween&)>& matches, bool complete);
    std::vector<std::shared_ptr<Tween>> TopLevel() const;

    std::vector<std::shared_ptr<Tween>> _running;
    std::vector<std::shared_ptr<Tween>> _pending; // created since the last Update began
    Ease _defaultEase = Ease::Linear;
    bool _defaultIgnoreTimeScale = false;
};

template <class T>
Tween& TweenManager::To(std::type_identity_t<std::function<T()>> getter,
                        std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    static_assert(kTweenable<T>, "tween a float, Vector2, Vector3 or Color");
    return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration,
                                               _defaultEase, _defaultIgnoreTimeScale));
}

template <class T>
Tween& TweenManager::FromTo(T start, std::type_identity_t<std::function<void(T)>> setter, T end,
                            float duration) {
    static_assert(kTweenable<T>, "tween a float, Vector2, Vector3 or Color");
    return Add(std::make_shared<ValueTween<T>>(start, std::move(setter), end, duration, _defaultEase,
                                               _defaultIgnoreTimeScale));
}

} // namespace Engine
