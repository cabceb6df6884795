#pragma once

#include "battle/effects/SkillBase.h"

namespace Engine {
class Animator;
}

namespace Nimbrel {

// The plain shot: the shell drops 2 units onto the target hex and the state machine plays "Shot";
// the template's animation events report the end.
class DefaultSkill : public SkillBase {
public:
    static constexpr float DropHeight = 2;
    static constexpr float DropTime = 0.2f;

    Engine::SpriteRenderer* _sprite = nullptr; // on a child object, set on the template
    Engine::Animator* _animator = nullptr;

protected:
    void OnSetupVFX(const std::vector<Hexagon::Hex>& tiles) override;
    void OnSetPosition(Engine::Vector3 hexPosition,
                       const std::vector<Engine::Vector3>& hexesPositions) override;
    void OnPlay() override;
};

} // namespace Nimbrel
