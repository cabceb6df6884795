/*
 * Moves a spotlight from one corner of the skill's hexes to the other while its ray turns to the
 * emitter each frame. The corners must be set before play: OnPlay puts the spotlight on the first
 * and starts the aiming, and MoveSkill travels to the second.
 */
#include "battle/board/LineSight.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

#include <cmath>
#include <numbers>

namespace Nimbrel {

void LineSight::OnSetupVFX(const std::vector<Hexagon::Hex>&) {
    DrawOnFx(_spotlight);
    DrawOnFx(_lightRay);
}

void LineSight::OnSetPosition(Engine::Vector3, const std::vector<Engine::Vector3>& hexesPositions) {
    auto [lower, upper] = GetCornerPositions(hexesPositions);
    _start = lower;
    _final = upper;
}

void LineSight::OnPlay() {
    if (!_spotlight)
        return;
    Engine::GameObject& spotlight = _spotlight->gameObject();
    if (_emitter) {
        // Measured before the spotlight moves, so the emitter keeps its distance from it at the
        // new start.
        Engine::Vector3 offset = _emitter->position() - spotlight.position();
        _emitter->SetPosition(_start + offset);
    }
    spotlight.SetPosition(_start);
    _aiming = true;
}

void LineSight::LateUpdate() {
    if (!_aiming || !_lightRay || !_emitter)
        return;
    Engine::GameObject& ray = _lightRay->gameObject();
    Engine::Vector3 d = _emitter->position() - ray.position();
    if (d.x == 0 && d.y == 0)
        return;
    // The up axis (0, 1) turned by a gives (-sin a, cos a).
    float worldAngle = std::atan2(-d.x, d.y) * 180 / std::numbers::pi_v<float>;
    // The angle is stored relative to the parent: 90 in the world under a parent turned by 30
    // becomes 60.
    float parentAngle = ray.parent() ? ray.parent()->rotationZ() : 0;
    ray.transform.localRotationZ = worldAngle - parentAngle;
}

void LineSight::MoveSkill() {
    if (_spotlight)
        TravelTo(_spotlight->gameObject(), _final, m_travelTime);
    else
        EndSkill();
}

void LineSight::EndSkill() {
    if (_animator)
        _animator->SetTrigger("End");
    Finish();
}

} // namespace Nimbrel
