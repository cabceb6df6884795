/*
 * Moves its object along x by speed times the frame time and puts it back at m_origin once x
 * exceeds m_destiny.x. Start shifts y and z of both points by the object's own position, while x
 * stays as set.
 */
#include "shell/common/ScreenWarp.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace {
float FrameTime() {
    return Engine::Runtime::Current().time().deltaTime;
}
} // namespace

void ScreenWarp::Start() {
    Engine::Vector3 local = gameObject().transform.localPosition;
    m_origin = {m_origin.x, m_origin.y + local.y, m_origin.z + local.z};
    m_destiny = {m_destiny.x, m_destiny.y + local.y, m_destiny.z + local.z};
}

void ScreenWarp::Update() {
    auto& transform = gameObject().transform;
    transform.localPosition.Set(&Engine::Vector3::x, transform.localPosition->x + speed * FrameTime());
    if (transform.localPosition->x > m_destiny.x)
        transform.localPosition = m_origin;
}
