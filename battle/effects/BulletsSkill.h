#pragma once

#include "battle/effects/SkillBase.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
}

namespace Nimbrel {

// The animations that put one bullet on every affected hex, under a child "Bullets".
class BulletsSkill : public SkillBase {
public:
    Engine::GameObject* _bullet = nullptr; // the template's own bullet part, hidden once set up
    std::string _bulletTemplate;           // what each copy is made from

    const std::vector<Engine::GameObject*>& bullets() const { return _bullets; }

protected:
    void OnSetupVFX(const std::vector<Hexagon::Hex>& tiles) override;
    void OnSetPosition(Engine::Vector3 hexPosition,
                       const std::vector<Engine::Vector3>& hexesPositions) override;
    void SetBulletTrigger(std::size_t index, const std::string& trigger);

private:
    std::vector<Engine::GameObject*> _bullets; // children of this object: they die with it
};

} // namespace Nimbrel
