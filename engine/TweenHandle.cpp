/*
 * Wraps a weak reference, so the tween's lifetime stays with its owners.
 */
#include "engine/TweenHandle.h"

#include "engine/Tween.h"

namespace Engine {

TweenHandle::TweenHandle(Tween& tween) : _tween(tween.weak_from_this()) {}

bool TweenHandle::IsActive() const {
    return Get() != nullptr;
}

void TweenHandle::Kill(bool complete) {
    // The lock keeps the tween alive until Kill returns, whatever its callbacks release.
    if (auto tween = _tween.lock())
        tween->Kill(complete);
}

Tween* TweenHandle::Get() const {
    auto tween = _tween.lock();
    return tween && tween->IsActive() ? tween.get() : nullptr;
}

} // namespace Engine
