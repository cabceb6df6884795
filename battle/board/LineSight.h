#pragma once

#include "battle/effects/MovingSkill.h"

namespace Engine {
class Animator;
}

namespace Nimbrel {

// A spotlight sweeps the line from its lower end to its upper end, its ray always aimed from the
// emitter.
class LineSight : public MovingSkill {
public:
    Engine::SpriteRenderer* _spotlight = nullptr;
    Engine::SpriteRenderer* _lightRay = nullptr;
    Engine::GameObject* _emitter = nullptr;
    Engine::Animator* _animator = nullptr;
    float m_travelTime = 2;
    float m_emissorDelay = 1; // kept on the template; the sweep does not wait for it

    void MoveSkill() override;
    void EndSkill() override;

protected:
    void OnSetupVFX(const std::vector<Hexagon::Hex>& tiles) override;
    void OnSetPosition(Engine::Vector3 hexPosition,
                       const std::vector<Engine::Vector3>& hexesPositions) override;
    void OnPlay() override;
    void LateUpdate() override;

private:
    bool _aiming = false;
};

} // namespace Nimbrel
