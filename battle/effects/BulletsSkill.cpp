/*
 * Makes one bullet per affected tile during setup, then places bullet i on position i, so setup
 * must run before positioning and both lists must share one order.
 */
#include "battle/effects/BulletsSkill.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

#include <cassert>

namespace Nimbrel {

void BulletsSkill::OnSetupVFX(const std::vector<Hexagon::Hex>& tiles) {
    Engine::GameObject& holder = Engine::Runtime::Current().CreateObject("Bullets", &gameObject());
    for (std::size_t i = 0; i < tiles.size(); ++i)
        _bullets.push_back(CreatePart(_bulletTemplate, &holder));
    if (_bullet)
        _bullet->SetActive(false);
}

void BulletsSkill::OnSetPosition(Engine::Vector3, const std::vector<Engine::Vector3>& hexesPositions) {
    assert(hexesPositions.size() == _bullets.size() && "one position per tile");
    for (std::size_t i = 0; i < _bullets.size() && i < hexesPositions.size(); ++i)
        _bullets[i]->SetPosition(hexesPositions[i]);
}

// The index must be below bullets().size(); a bullet without an animator is left as it is.
void BulletsSkill::SetBulletTrigger(std::size_t index, const std::string& trigger) {
    if (auto* animator = _bullets[index]->GetComponentInChildren<Engine::Animator>(true))
        animator->SetTrigger(trigger);
}

} // namespace Nimbrel
