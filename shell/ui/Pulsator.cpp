/*
 * Drives the target's alpha from a sine wave, leaving its starting colour unchanged.
 */
#include "shell/ui/Pulsator.h"

#include "engine/Image.h"
#include "engine/Runtime.h"

#include <cmath>

namespace {
float FrameTime() {
    return Engine::Runtime::Current().time().deltaTime;
}
} // namespace

void Pulsator::Awake() {
    if (_target)
        _initialColor = _target->color;
}

void Pulsator::Update() {
    if (!_target)
        return;
    // With a distance of 10 the centre is 245, so alpha runs from 235 to 255 and never passes full
    // opacity.
    int alpha = static_cast<int>(std::sin(_moveCounter) * _floatDist + (255 - _floatDist));
    _target->color = {_initialColor.r, _initialColor.g, _initialColor.b, alpha / 255.0f};
    _moveCounter += _floatSpeed * FrameTime();
}
