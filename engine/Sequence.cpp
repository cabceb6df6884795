#include "engine/Sequence.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Engine {

Sequence::Sequence(Ease defaultEase, bool ignoreTimeScale) : Tween(0, defaultEase, ignoreTimeScale) {}

Sequence& Sequence::Append(Tween& tween) {
    Add(Length(), Adopt(tween), nullptr);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Add(_lastStart, Adopt(tween), nullptr);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
    assert(atTime >= 0);
    Add(atTime, Adopt(tween), nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    assert(seconds >= 0);
    assert(!HasBegun());
    SetDuration(Length() + seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    assert(callback);
    Add(Length(), nullptr, std::move(callback));
    return *this;
}

std::shared_ptr<Tween> Sequence::Adopt(Tween& tween) {
    // A member must be fresh: not yet run, not in another sequence, and not this sequence or its owner.
    assert(&tween != this);
    assert(!tween.InSequence() && tween.IsActive());
    assert(!tween.HasBegun() && tween.Position() == 0);
    assert(tween.Loops() != -1);
    assert(!InSequence());
    tween._inSequence = true;
    return tween.shared_from_this();
}

void Sequence::Add(double start, std::shared_ptr<Tween> member, std::function<void()> callback) {
    assert(!HasBegun());
    double end = start + (member ? member->Span() : 0);
    SetDuration(std::max(Length(), end));
    _lastStart = start;
    auto at = std::upper_bound(_items.begin(), _items.end(), start,
                               [](double s, const Item& item) { return s < item.Start; });
    _items.insert(at, Item{start, std::move(member), std::move(callback), false});
}

void Sequence::Begin() {
    // Time inside a sequence is linear; easing belongs to its members.
    assert(!EaseWasSet());
}

void Sequence::Apply(double loopTime) {
    // Items never change once the sequence runs, so indexes stay valid across callbacks.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Item& item = _items[i];
        if (item.Start > loopTime)
            break;
        if (item.Member) {
            item.Member->AdvanceTo(std::min(loopTime - item.Start, item.Member->Span()));
        } else if (!item.Fired) {
            item.Fired = true;
            auto callback = item.Callback;
            callback();
        }
        if (!IsActive() || IsFinished())
            return;
    }
}

void Sequence::ApplyStart() {
    // Backwards, so that where members share a value the earliest one's start wins.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->Member) {
            if (it->Member->IsActive())
                it->Member->Rewind();
        } else {
            it->Fired = false;
        }
    }
}

void Sequence::OnKilled() {
    for (Item& item : _items)
        if (item.Member)
            item.Member->MarkKilled();
}

std::vector<std::shared_ptr<Tween>> Sequence::Members() const {
    std::vector<std::shared_ptr<Tween>> members;
    for (const Item& item : _items)
        if (item.Member)
            members.push_back(item.Member);
    return members;
}

} // namespace Engine
