#pragma once

#include <memory>

namespace Engine {

class Tween;

// Refers to a tween across frames without owning it; tells whether it is still alive and kills it safely
// whether or not it has already finished. Empty by default.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween& tween); // implicit, to keep what the tween manager returns

    bool IsActive() const;
    // Does nothing when empty, finished, killed or when its manager is gone.
    void Kill(bool complete = false);
    // The live tween, or nothing; the pointer is good until the next TweenManager::Update.
    Tween* Get() const;
    void Reset() { _tween.reset(); }

private:
    std::weak_ptr<Tween> _tween;
};

} // namespace Engine
