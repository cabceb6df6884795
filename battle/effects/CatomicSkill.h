#pragma once

#include "battle/effects/SkillBase.h"
#include "engine/Signal.h"

namespace Engine {
class Animator;
}

namespace Nimbrel {

// A blast over the middle of the area; each frame event of its animation flashes the whole screen
// over the menu bar. Its start waits the video delay on unscaled time.
class CatomicSkill : public SkillBase {
public:
    Engine::SpriteRenderer* _sprite = nullptr;
    Engine::Animator* _animator = nullptr;

protected:
    void OnSetupVFX(const std::vector<Hexagon::Hex>& tiles) override;
    void OnSetPosition(Engine::Vector3 hexPosition,
                       const std::vector<Engine::Vector3>& hexesPositions) override;
    void OnPlay() override;

private:
    Engine::Connection _onFrame;
};

} // namespace Nimbrel
