#pragma once

#include "engine/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Tweens and callbacks laid out on one timeline. A tween added here is driven by the sequence (its own
// time base is ignored; its delay and loops count inside its slot) and must be added in the frame it was
// created. Members start lazily: a getter is read when the sequence first reaches the member.
// A sequence takes no ease; it finishes when its last item has finished.
class Sequence final : public Tween {
public:
    Sequence(Ease defaultEase, bool ignoreTimeScale);

    // At the current end of the sequence.
    Sequence& Append(Tween& tween);
    // At the start time of the item added last, so both run together.
    Sequence& Join(Tween& tween);
    // At the given time from the sequence's start (after its own delay).
    Sequence& Insert(float atTime, Tween& tween);
    // Moves the end of the sequence later.
    Sequence& AppendInterval(float seconds);
    // A call at the current end of the sequence.
    Sequence& AppendCallback(std::function<void()> callback);

protected:
    void Begin() override;
    void Apply(double loopTime) override;
    void ApplyStart() override;
    void OnKilled() override;
    std::vector<std::shared_ptr<Tween>> Members() const override;

private:
    struct Item {
        double Start = 0;
        std::shared_ptr<Tween> Member;
        std::function<void()> Callback;
        bool Fired = false;
    };

    void Add(double start, std::shared_ptr<Tween> member, std::function<void()> callback);
    std::shared_ptr<Tween> Adopt(Tween& tween);

    std::vector<Item> _items; // by start time; equal starts keep the order they were added in
    double _lastStart = 0;
};

} // namespace Engine
