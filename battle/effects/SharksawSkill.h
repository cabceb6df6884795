#pragma once

#include "battle/effects/MovingSkill.h"

namespace Engine {
class Animator;
}

namespace Nimbrel {

// A saw runs along the line from its lower end to its upper end, mirrored and tilted to the line.
class SharksawSkill : public MovingSkill {
public:
    Engine::Animator* _animator = nullptr;
    Engine::SpriteRenderer* _sprite = nullptr;
    Engine::GameObject* _movingPiece = nullptr;
    float m_travelTime = 2;
    bool m_directionalAnimation = true;

    void MoveSkill() override;
    void EndSkill() override;

protected:
    void OnSetupVFX(const std::vector<Hexagon::Hex>& tiles) override;
    void OnSetPosition(Engine::Vector3 hexPosition,
                       const std::vector<Engine::Vector3>& hexesPositions) override;
    void OnPlay() override;
};

} // namespace Nimbrel
