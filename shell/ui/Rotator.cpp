/*
 * Adds to the target's z rotation in proportion to frame time, so the turning speed does not
 * depend on frame rate.
 */
#include "shell/ui/Rotator.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"

namespace {
float FrameTime() {
    return Engine::Runtime::Current().time().deltaTime;
}
} // namespace

void Rotator::Update() {
    if (!_target)
        return;
    _target->gameObject().transform.localRotationZ += _angles.z * _speed * FrameTime();
}
