#pragma once

#include "battle/effects/SkillBase.h"

namespace Engine {
class Animator;
}

namespace Nimbrel {

// A bolt on the target hex; the template's animation events report the end.
class VoltSkill : public SkillBase {
public:
    Engine::SpriteRenderer* _sprite = nullptr;
    Engine::Animator* _animator = nullptr;

protected:
    void OnSetupVFX(const std::vector<Hexagon::Hex>& tiles) override;
    void OnSetPosition(Engine::Vector3 hexPosition,
                       const std::vector<Engine::Vector3>& hexesPositions) override;
    void OnPlay() override;
};

} // namespace Nimbrel
