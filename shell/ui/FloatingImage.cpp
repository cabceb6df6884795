/*
 * Moves the target along a sine wave centred on the position it had at Awake.
 */
#include "shell/ui/FloatingImage.h"

#include "engine/RectTransform.h"
#include "engine/Runtime.h"

#include <cmath>

namespace {
float FrameTime() {
    return Engine::Runtime::Current().time().deltaTime;
}
} // namespace

void FloatingImage::Awake() {
    if (_target)
        _initialPosition = _target->anchoredPosition();
}

void FloatingImage::Update() {
    if (!_target)
        return;
    // The counter is an angle in radians: at 0 the offset is 0, and at pi/2 with a distance of 10
    // it is 10.
    float offset = std::sin(_moveCounter) * _floatDist;
    _target->SetAnchoredPosition(_isVertical
                                     ? Engine::Vector2{_initialPosition.x, _initialPosition.y + offset}
                                     : Engine::Vector2{_initialPosition.x + offset, _initialPosition.y});
    _moveCounter += _floatSpeed * FrameTime();
}
