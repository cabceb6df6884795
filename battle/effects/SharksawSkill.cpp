/*
 * Sends a sprite from one end of a hex line to the other, driven by animator triggers. Play sets
 * "Enter" after the video delay; the template's event then leads to MoveSkill, and the finished
 * travel to EndSkill, which reports the end.
 */
#include "battle/effects/SharksawSkill.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace Nimbrel {

void SharksawSkill::OnSetupVFX(const std::vector<Hexagon::Hex>&) {
    DrawOnFx(_sprite);
}

void SharksawSkill::OnSetPosition(Engine::Vector3, const std::vector<Engine::Vector3>& hexesPositions) {
    auto [lower, upper] = GetCornerPositions(hexesPositions);
    _start = lower;
    _final = upper;
    if (m_directionalAnimation) {
        Engine::Vector3 d = _final - _start;
        // Mirrors the sprite when x and y change in opposite directions, as from (0,0) to (-2,3).
        if (_sprite)
            _sprite->flipX = (d.x < 0 && d.y > 0) || (d.x > 0 && d.y < 0);
        if (_animator && _start.y != _final.y)
            _animator->SetBool("Diagonal", true);
    }
    if (_movingPiece)
        _movingPiece->SetPosition(_start);
}

void SharksawSkill::OnPlay() {
    Later(VideoDelay(), [this] {
        if (_animator)
            _animator->SetTrigger("Enter");
    });
}

void SharksawSkill::MoveSkill() {
    if (_animator)
        _animator->SetTrigger("Move");
    if (_movingPiece)
        TravelTo(*_movingPiece, _final, m_travelTime);
    else
        EndSkill();
}

void SharksawSkill::EndSkill() {
    if (_animator)
        _animator->SetTrigger("End");
    Finish();
}

} // namespace Nimbrel
